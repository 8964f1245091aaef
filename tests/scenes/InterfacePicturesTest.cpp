// The pictures the interface asks for by name (the goods icons of each currency family, the
// themes' sprites) are drawn by the game's art.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/StoreConfig.h"
#include "engine/core/Engine.h"
#include "art/ProceduralArt.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "ui/GameColorTheme.h"
#include "ui/VariableGameBasedSprite.h"

namespace engine {
namespace {

class InterfacePicturesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        fonts_ = new FontLibrary(FontLibrary::defaultDirectory());
        atlases_ = new std::vector<Atlas>(ProceduralArt::build(*fonts_));
    }
    static void TearDownTestSuite() {
        delete atlases_;
        delete fonts_;
    }
    static const Atlas& atlas(const std::string& name) {
        for (const Atlas& a : *atlases_) {
            if (a.name == name) return a;
        }
        throw std::runtime_error("no atlas " + name);
    }
    static ColorF pixelAt(const Atlas& a, const SpriteFrame& f, int x, int y) {
        const std::uint8_t* p = &a.rgba[(static_cast<std::size_t>(f.y + y) * a.width + f.x + x) * 4];
        return ColorF::rgb(p[0], p[1], p[2], p[3] / 255.0f);
    }
    static FontLibrary* fonts_;
    static std::vector<Atlas>* atlases_;
};
FontLibrary* InterfacePicturesTest::fonts_ = nullptr;
std::vector<Atlas>* InterfacePicturesTest::atlases_ = nullptr;

// The store's goods pictures, under the names the goods icon asks for, each with something drawn
// in it; the textures of the store windows come from them too.
TEST_F(InterfacePicturesTest, EveryGoodsPictureTheIconAsksForIsDrawn) {
    engine::Engine engine;  // the game session whose store configuration the icons read
    const Atlas& store = atlas("store");
    auto drawn = [&](const SpriteFrame& f) {
        int opaque = 0;
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) opaque += pixelAt(store, f, x, y).a > 0.5f;
        return opaque;
    };
    for (StoreCurrencySprites family : {StoreCurrencySprites::Credits, StoreCurrencySprites::Coins,
                                        StoreCurrencySprites::Chips, StoreCurrencySprites::Cash}) {
        StoreConfig::current().mainCurrencyType = family;
        for (VariableSpriteType type : {VariableSpriteType::credits, VariableSpriteType::keys, VariableSpriteType::powerups}) {
            int last = 0;
            for (int size = 0; size <= 6; ++size) {
                const std::string name = VariableGameBasedSprite::SpriteName(type, size);
                const SpriteFrame* f = store.find(name);
                ASSERT_NE(f, nullptr) << name;
                const int amount = drawn(*f);
                EXPECT_GT(amount, f->w * f->h / 10) << name;
                // A larger package shows more goods.
                if (size >= 2) {
                    EXPECT_GT(amount, last) << name;
                }
                last = amount;
            }
        }
    }
    StoreConfig::current().mainCurrencyType = StoreCurrencySprites::Coins;
    for (const ProceduralArt::TexturePicture& picture : ProceduralArt::texturePictures())
        EXPECT_NE(atlas(picture.atlas).find(picture.sprite), nullptr) << picture.path;
}

// Each shipped theme names sprites the interface atlas has, and the particle pictures the chips
// atlas has.
TEST_F(InterfacePicturesTest, EveryPictureAThemeNamesExists) {
    for (const char* game : {"Baccarat", "Midnight"}) {
        const std::shared_ptr<GameColorTheme> theme = GameColorTheme::LoadGameColorTheme(game);
        ASSERT_NE(theme, nullptr) << game;
        for (const std::string& name : {theme->buttonSpriteName, theme->buttonBoldSpriteName, theme->troughSpriteName,
                                        theme->windowSpriteName, theme->windowBackgroundSpriteName,
                                        theme->bevelOverlaySprite})
            EXPECT_NE(atlas("ui").find(name), nullptr) << game << ": " << name;
        for (const std::string& name : {theme->goldCoin, theme->greenCoin, theme->greenCash})
            EXPECT_NE(atlas("chips").find(name), nullptr) << game << ": " << name;
    }
}

}  // namespace
}  // namespace engine
