// The game's fonts as built: cut to the characters the game shows, with Chinese set in
// the fallback face on the same line as the Latin text around it.
#include "engine/platform/sdl/FontLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

class FontLibraryTest : public testing::Test {
protected:
    static void SetUpTestSuite() { fonts_ = new FontLibrary(FontLibrary::defaultDirectory()); }
    static void TearDownTestSuite() { delete fonts_; }
    static FontLibrary* fonts_;
};
FontLibrary* FontLibraryTest::fonts_ = nullptr;

int inkIn(const AlphaMask& mask, int fromX, int toX) {
    int ink = 0;
    for (int y = 0; y < mask.height; ++y)
        for (int x = fromX; x < toX && x < mask.width; ++x) ink += mask.alpha[static_cast<std::size_t>(y) * mask.width + x] > 128;
    return ink;
}

TEST_F(FontLibraryTest, EveryTextOfEveryLanguageIsDrawnInEveryFace) {
    ASSERT_TRUE(fonts_->ready());
    std::ifstream in(std::string(BACCARAT_SOURCE_DATA_DIR) + "/localization.json");
    std::stringstream document;
    document << in.rdbuf();
    const nlohmann::json tables = nlohmann::json::parse(document.str());
    ASSERT_GE(tables.size(), 4u);
    for (const auto& [language, texts] : tables.items())
        for (const auto& [key, text] : texts.items())
            for (FontFace face : {FontFace::Bold, FontFace::Regular})
                EXPECT_EQ(fonts_->missingCharacters(text.get<std::string>(), face), "") << language << " " << key;
    // What the game prints itself: amounts, times and signs in every language's forms.
    EXPECT_EQ(fonts_->missingCharacters("0123456789 ,.:%$ US$\u00A01.234,56 \u00A0% 2天05小时 ×·…–—", FontFace::Bold), "");
}

TEST_F(FontLibraryTest, ALineMixingLatinAndChineseIsSetInBothFacesOnOneBaseline) {
    const auto [latinWidth, latinHeight] = fonts_->measure("BET", FontFace::Bold, 32);
    const auto [mixedWidth, mixedHeight] = fonts_->measure("BET 下注", FontFace::Bold, 32);
    EXPECT_GT(mixedWidth, latinWidth + 50) << "two ideographs of about one em each and a space";
    EXPECT_EQ(mixedHeight, latinHeight) << "the line keeps the face's height";
    const AlphaMask mask = fonts_->renderMask("BET 下注", FontFace::Bold, 32);
    ASSERT_EQ(mask.width, mixedWidth);
    EXPECT_GT(inkIn(mask, 0, latinWidth), 50);
    EXPECT_GT(inkIn(mask, latinWidth + 8, mask.width), 100) << "the Chinese characters are drawn, not boxes or blanks";
    const AlphaMask outline = fonts_->renderMask("下注", FontFace::Bold, 32, 2);
    EXPECT_GT(inkIn(outline, 0, outline.width), inkIn(fonts_->renderMask("下注", FontFace::Bold, 32), 0, 200));
}

TEST_F(FontLibraryTest, CharactersTheGameNeverShowsAreLeftOutOfTheFonts) {
    // Cyrillic and Japanese kana are in the full fonts, and no text of the game uses them.
    EXPECT_EQ(fonts_->missingCharacters("Жか", FontFace::Bold), "Жか");
    EXPECT_EQ(fonts_->missingCharacters("A\nB\tC", FontFace::Bold), "") << "control characters are not drawn";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A label whose size animates asks for a new pixel size every frame: the faces kept open stay
// bounded, and a size closed and opened again draws as it did.
TEST(FontLibraryFacesTest, AnAnimatedSizeKeepsTheOpenFacesBoundedAndDrawsTheSame) {
    FontLibrary fonts(FontLibrary::defaultDirectory());
    ASSERT_TRUE(fonts.ready());
    const AlphaMask first = fonts.renderMask("BANKER 1,234", FontFace::Bold, 24);
    const auto firstSize = fonts.measure("BANKER 1,234", FontFace::Bold, 24);
    for (int size = 8; size < 400; ++size) {
        fonts.measure("PLAYER", FontFace::Bold, size);
        fonts.renderMask("PLAYER", FontFace::Regular, size, size % 3);
    }
    EXPECT_LE(fonts.openFaces(), 64u);
    const AlphaMask again = fonts.renderMask("BANKER 1,234", FontFace::Bold, 24);
    EXPECT_EQ(fonts.measure("BANKER 1,234", FontFace::Bold, 24), firstSize);
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.height, first.height);
    EXPECT_EQ(again.alpha, first.alpha);
}

}  // namespace
}  // namespace engine
