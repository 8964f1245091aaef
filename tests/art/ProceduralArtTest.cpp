/*
 * Builds the game's picture atlases once and checks them by sprite name and by single pixels. Some
 * sprites have their pixels in the atlas itself and are read straight from its RGBA bytes; others,
 * such as the felts, only have a slot and must first be painted into a buffer of their own. The
 * tests go from names, through colours and sizes, to the felts of the different languages sharing
 * one place. All of them read the same fonts and atlases, and none changes them, so they can run
 * in any order.
 */
#include "art/ProceduralArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "engine/render/PngWriter.h"
#include "art/TableFeltLayout.h"

namespace engine {
namespace {

// Building the atlases is shared by the whole suite, so fonts and atlases are static and live from
// SetUpTestSuite to TearDownTestSuite. A test that altered them would change what later tests see.
class ProceduralArtTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The fonts come first because the build takes them, and they have to stay alive
        // afterwards: painted() hands them to paintSlot again in the middle of a test.
        fonts_ = new FontLibrary(FontLibrary::defaultDirectory());
        atlases_ = new std::vector<Atlas>(ProceduralArt::build(*fonts_));
        // BACCARAT_ART_DUMP=folder writes each atlas there as a PNG, to look at.
        if (const char* dir = std::getenv("BACCARAT_ART_DUMP")) {
            for (const Atlas& a : *atlases_) PngWriter::write(std::string(dir) + "/" + a.name + ".png", a.width, a.height, a.rgba);
        }
    }
    static void TearDownTestSuite() {
        delete atlases_;
        delete fonts_;
    }
    // Returns a reference into the shared vector, so it stays valid for the whole suite. An
    // unknown name throws, which fails the calling test instead of handing back an empty atlas.
    static const Atlas& atlas(const std::string& name) {
        for (const Atlas& a : *atlases_) {
            if (a.name == name) return a;
        }
        throw std::runtime_error("no atlas " + name);
    }
    // Finds the pixel by adding the frame's place in the atlas to x and y, counted from the
    // frame's own corner, at four bytes a pixel. The size_t cast keeps the row product from being
    // worked out in int. Colour goes in as bytes, alpha as a fraction from 0 to 1. Nothing checks
    // the range, so callers keep x and y inside the frame.
    static ColorF pixelAt(const Atlas& a, const SpriteFrame& f, int x, int y) {
        const std::uint8_t* p = &a.rgba[(static_cast<std::size_t>(f.y + y) * a.width + f.x + x) * 4];
        return ColorF::rgb(p[0], p[1], p[2], p[3] / 255.0f);
    }
    // A sprite painted in a shared place, as it is painted when drawn (with its margin).
    struct Painted {
        // Rows of RGBA pixels, each w + 2 wide: the picture with one pixel of margin on either
        // side, and a margin row above it.
        std::vector<std::uint8_t> bytes;
        int w = 0;
        ColorF at(int x, int y) const {
            // The + 1 on each axis steps over the margin. For a picture 1280 wide, at(0, 0) skips
            // one row of 1282 pixels and one more pixel, so it reads from byte 1283 * 4 = 5132.
            const std::uint8_t* p = &bytes[(static_cast<std::size_t>(y + 1) * (w + 2) + x + 1) * 4];
            return ColorF::rgb(p[0], p[1], p[2], p[3] / 255.0f);
        }
    };
    static Painted painted(const Atlas& a, const std::string& sprite) {
        const SpriteFrame* f = a.find(sprite);
        // A sprite that is missing and one without a slot both stop here, since a negative slot
        // must not be used as an index below.
        if (!f || f->slot < 0) throw std::runtime_error(sprite + " is not painted where it is drawn");
        return Painted{paintSlot(a.slots[static_cast<std::size_t>(f->slot)], sprite, *fonts_), f->w};
    }
    static FontLibrary* fonts_;
    static std::vector<Atlas>* atlases_;
};
FontLibrary* ProceduralArtTest::fonts_ = nullptr;
std::vector<Atlas>* ProceduralArtTest::atlases_ = nullptr;

TEST_F(ProceduralArtTest, EverySpriteTheGameAsksForExists) {
    // Checked before any sprite, so that fonts that failed to load are reported as such.
    ASSERT_TRUE(fonts_->ready());
    const std::vector<std::pair<std::string, std::vector<std::string>>> wanted = {
        {"table", {"felt", "highlight_player", "highlight_banker", "highlight_tie", "highlight_player_pair",
                   "highlight_banker_pair", "highlight_natural"}},
        {"cards", {"card_back", "card_front", "card_shadow", "diamond", "club", "heart", "spade", "jack_diamond",
                   "queen_club", "king_heart", "king_spade", "jack_spade", "queen_heart"}},
        {"chips", {"chip_green_num", "chip_red_num", "chip_blue_num", "chip_black_num", "chip_white_num",
                   "chip_yellow_num", "chip_purple_num", "chipGreen", "chipRed", "chipBlue", "chipBlack", "chipWhite",
                   "chipYellow", "chipPurple", "Sprite_CoinLayingFlat", "Sprite_CoinLayingFlat_blue",
                   "Sprite_CoinLayingFlat_red", "Sprite_CoinLayingFlat_purple", "Sprite_CoinLayingFlat_black",
                   "Sprite_CoinLayingFlat_yellow"}},
        {"ui", {"blue_dot", "red_dot", "green_dot", "natural_icon", "blue_circle", "red_circle", "green_slash",
                "blue_dot_small", "red_dot_small", "yellow_dot", "red_circle2", "blue_circle2", "red_slash",
                "blue_slash", "box_fill", "button_white01", "box_trough", "box_button", "button_white03_overlay",
                "bg_collect01", "gift2", "bigstar", "badge_green", "badge_red", "badge_blue", "badge_yellow",
                "bar_frame", "bar_fill", "white", "panel_tint", "backdrop_midnight_above", "backdrop_midnight_below",
                "backdrop_midnight_left", "backdrop_midnight_right"}},
    };
    for (const auto& [atlasName, sprites] : wanted) {
        const Atlas& a = atlas(atlasName);
        for (const std::string& sprite : sprites) EXPECT_NE(a.find(sprite), nullptr) << atlasName << "/" << sprite;
    }
    // A set drops duplicates, so 52 entries at the end prove that no two cards of a deck share a
    // face.
    std::set<std::string> faces;
    for (int i = 0; i < 52; ++i) {
        ASSERT_NE(atlas("cards").find(ProceduralArt::cardSpriteName(i)), nullptr) << i;
        faces.insert(ProceduralArt::cardSpriteName(i));
    }
    EXPECT_EQ(faces.size(), 52u);
}

TEST_F(ProceduralArtTest, NamesFollowTheCardAndChipTables) {
    EXPECT_EQ(ProceduralArt::cardSpriteName(0), "card_A_diamond");
    // Suits run in blocks of 13: 22 is 1 * 13 + 9, the tenth card of the second suit.
    EXPECT_EQ(ProceduralArt::cardSpriteName(22), "card_10_club");
    EXPECT_EQ(ProceduralArt::cardSpriteName(51), "card_K_spade");
    // 415 is 7 * 52 + 51, so it has the same face as card 51.
    EXPECT_EQ(ProceduralArt::cardSpriteName(415), "card_K_spade");  // the eighth deck's last card
    // This is card 37 of the second deck, 2 * 13 + 11: the twelfth card of the third suit.
    EXPECT_EQ(ProceduralArt::cardSpriteName(52 + 26 + 11), "card_Q_heart");
    EXPECT_EQ(ProceduralArt::chipSpriteName(4), "chipWhite");
    EXPECT_EQ(ProceduralArt::chipSpriteName(7), "chipGreen");  // NONE and anything else: green
    EXPECT_EQ(ProceduralArt::chipNumberSpriteName(5), "chip_yellow_num");
}

TEST_F(ProceduralArtTest, PicturesHaveTheirColours) {
    const Atlas& cards = atlas("cards");
    struct Case {
        const char* sprite;
        bool red;
    };
    for (const Case& c : {Case{"diamond", true}, Case{"heart", true}, Case{"club", false}, Case{"spade", false}}) {
        const SpriteFrame* f = cards.find(c.sprite);
        ASSERT_NE(f, nullptr);
        ColorF centre = pixelAt(cards, *f, f->w / 2, f->h / 2);
        EXPECT_GT(centre.a, 0.9f) << c.sprite;
        // Compared with c.red rather than just expected true, so a black suit fails if its centre
        // comes out red.
        EXPECT_EQ(centre.r > 0.5f && centre.g < 0.3f, c.red) << c.sprite;
    }
    // The card's corners are cut round; its middle is opaque paper.
    const SpriteFrame* face = cards.find("card_7_club");
    EXPECT_LT(pixelAt(cards, *face, 0, 0).a, 0.2f);
    EXPECT_GT(pixelAt(cards, *face, 50, 130).a, 0.99f);

    // The felt is green everywhere and opaque to the edges.
    const Atlas& table = atlas("table");
    const SpriteFrame* felt = table.find("felt");
    ASSERT_EQ(felt->w, TableFeltLayout::WIDTH);
    const Painted feltPicture = painted(table, "felt");
    // Two opposite corners and a point low in the middle stand for the whole cloth.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1279, 719}, std::pair{640, 600}}) {
        ColorF p = feltPicture.at(x, y);
        EXPECT_FLOAT_EQ(p.a, 1.0f);
        EXPECT_GT(p.g, p.r);
        EXPECT_GT(p.g, p.b);
    }
    // Every highlight is as large as its spot's box, so scenes can lay it on the box.
    for (const auto& spot : TableFeltLayout::SPOTS) {
        const SpriteFrame* h = table.find(spot.highlightSprite);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->w, static_cast<int>(spot.box.w));
        EXPECT_EQ(h->h, static_cast<int>(spot.box.h));
    }
}

TEST_F(ProceduralArtTest, TheFeltIsPaintedWithTheWordsOfEachLanguage) {
    const Atlas& table = atlas("table");
    const SpriteFrame* english = table.find("felt");
    const SpriteFrame* portuguese = table.find("felt_pt");
    ASSERT_NE(english, nullptr);
    ASSERT_NE(portuguese, nullptr) << "every language of the texts has its felt";
    ASSERT_EQ(portuguese->w, english->w);
    ASSERT_EQ(portuguese->h, english->h);
    const Painted en = painted(table, "felt");
    const Painted pt = painted(table, "felt_pt");
    // The same cloth under other words: the band's words differ, the cloth far from them does not.
    int differing = 0;
    // Every second pixel of every second row is enough to compare, a quarter of the picture. Only
    // red is compared, and the 0.1 threshold leaves out slight differences of shade.
    for (int y = 0; y < english->h; y += 2)
        for (int x = 0; x < english->w; x += 2)
            if (std::abs(en.at(x, y).r - pt.at(x, y).r) > 0.1f) ++differing;
    EXPECT_GT(differing, 200);
    EXPECT_FLOAT_EQ(en.at(5, 5).g, pt.at(5, 5).g);
}

TEST_F(ProceduralArtTest, TheFeltsShareOnePlaceThatHoldsNoPictureUntilOneIsDrawn) {
    // One language is seen at a time: every felt is one place of the atlas, painted when drawn.
    const Atlas& table = atlas("table");
    const SpriteFrame* english = table.find("felt");
    ASSERT_NE(english, nullptr);
    ASSERT_GE(english->slot, 0);
    EXPECT_TRUE(english->opaque);
    for (const char* language : {"felt_pt", "felt_es", "felt_zh-Hans"}) {
        const SpriteFrame* other = table.find(language);
        ASSERT_NE(other, nullptr) << language;
        EXPECT_EQ(other->slot, english->slot) << language;
        EXPECT_EQ(std::pair(other->x, other->y), std::pair(english->x, english->y)) << language;
    }
    // The limit is the bytes of an atlas two felts high, so a second felt stacked under the first
    // would already break it.
    EXPECT_LT(table.rgba.size(), static_cast<std::size_t>(table.width) * (TableFeltLayout::HEIGHT * 2) * 4)
        << "room for one felt only";
    // The margin round the place repeats the picture's edge, as the atlas's other sprites do.
    const Painted en = painted(table, "felt");
    for (int y : {0, english->h / 2, english->h - 1}) {
        // Points at the first picture pixel of row y, past the margin, so edge - 4 is the margin
        // pixel to its left. The two must match in all four bytes.
        const std::uint8_t* edge = &en.bytes[(static_cast<std::size_t>(y + 1) * (en.w + 2) + 1) * 4];
        EXPECT_TRUE(std::equal(edge, edge + 4, edge - 4)) << "row " << y;
    }
}

}  // namespace
}  // namespace engine
