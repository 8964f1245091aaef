// The goods icon: which picture it shows for a kind of goods at a package size
// in each currency family, from its atlas or, failing that, as a texture.
#include "ui/VariableGameBasedSprite.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/SpriteAtlas.h"
#include "engine/toolkit/Texture.h"
#include "app/StoreConfig.h"

namespace {

// The atlas registry, the texture size lookup and the store configuration are reached through
// static calls and can outlive a test, so the fixture builds a known atlas before each test and
// resets all three afterwards.
struct GoodsIconFixture : ::testing::Test {
    base::LogCapture log;
    engine::Engine engine;

    GoodsIconFixture() {
        // Clearing first keeps sprites registered by another test from answering a lookup that the
        // seven names below should decide.
        engine::ui::SpriteAtlas::removeAll();
        engine::ui::SpriteAtlas& store = engine::ui::SpriteAtlas::define("store");
        for (const char* name : {"sprite_store_credits_3_gold", "sprite_store_credits_6_gold", "keys",
                                 "sprite_store_powerups_2", "sprite_store_credits_1", "sprite_store_credits_4_cash",
                                 "sprite_store_keys_6"})
            store.add({name, 120, 110});
    }
    // The texture test sets no currency family yet expects a gold picture, so it relies on Coins
    // being put back after the test that walks through the families.
    ~GoodsIconFixture() override {
        engine::ui::SpriteAtlas::removeAll();
        engine::ui::Texture::setSizeLookup({});
        StoreConfig::current().mainCurrencyType = StoreCurrencySprites::Coins;
    }

    // Each call makes a new object, so a picture set for one case cannot make the next case pass.
    engine::ui::Sprite& icon() {
        engine::GameObject* o = engine.createObject("Icon");
        auto& sprite = o->addComponent<engine::ui::Sprite>();
        sprite.setAtlasName("store");
        return sprite;
    }
};

TEST_F(GoodsIconFixture, ThePictureFollowsTheKindTheSizeAndTheCurrency) {
    struct Case {
        StoreCurrencySprites family;
        Consumable goods;
        int size;
        const char* sprite;
    };
    // A size past the largest picture falls back to it: credits at 9 show number 6 and keys at 7
    // show sprite_store_keys_6, while keys at 0 use the plain name without a number. In these
    // cases the family marks only the credits names: _gold for Coins, _cash for Cash and no ending
    // for Credits.
    const Case cases[] = {
        {StoreCurrencySprites::Coins, Consumable::credits, 3, "sprite_store_credits_3_gold"},
        {StoreCurrencySprites::Coins, Consumable::credits, 9, "sprite_store_credits_6_gold"},
        {StoreCurrencySprites::Coins, Consumable::keys, 0, "keys"},
        {StoreCurrencySprites::Coins, Consumable::keys, 7, "sprite_store_keys_6"},
        {StoreCurrencySprites::Chips, Consumable::powerups, 2, "sprite_store_powerups_2"},
        {StoreCurrencySprites::Credits, Consumable::credits, 1, "sprite_store_credits_1"},
        {StoreCurrencySprites::Cash, Consumable::credits, 4, "sprite_store_credits_4_cash"},
        // Goods without pictures of their own show credits.
        {StoreCurrencySprites::Coins, Consumable::coupons, 3, "sprite_store_credits_3_gold"},
    };
    for (const Case& c : cases) {
        // The family has to be in place before ChangeSprite, because the expected name depends on
        // it.
        StoreConfig::current().mainCurrencyType = c.family;
        engine::ui::Sprite& sprite = icon();
        auto& goods = sprite.gameObject().addComponent<VariableGameBasedSprite>();
        goods.makePixelPerfect = true;
        goods.ChangeSprite(c.goods, c.size);
        EXPECT_EQ(sprite.spriteName(), c.sprite) << c.size;
        EXPECT_LE(goods.spriteSuffixNumber, VariableGameBasedSprite::MAX_SUFFIX);
        // With makePixelPerfect on, the widget takes the width of its atlas entry, and the fixture
        // gave each entry 120.
        EXPECT_EQ(sprite.width(), 120);
    }
    // An empty log shows that no case ended in the "could not find" message.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GoodsIconFixture, ShownWhenEnabledWithItsOwnKindAndSize) {
    engine::GameObject* o = engine.createObject("Reward");
    // The object stays inactive while the fields are filled in, so that enabling it is what picks
    // the picture, with kind and size already set.
    o->setActive(false);
    auto& sprite = o->addComponent<engine::ui::Sprite>();
    sprite.setAtlasName("store");
    auto& goods = o->addComponent<VariableGameBasedSprite>();
    goods.iconType = VariableSpriteType::powerups;
    goods.spriteSuffixNumber = 2;
    o->setActive(true);
    EXPECT_EQ(sprite.spriteName(), "sprite_store_powerups_2");
}

TEST_F(GoodsIconFixture, WithoutTheSpriteInItsAtlasATextureIsLoadedOrTheMissingPathLogged) {
    // The lookup decides which textures exist: one path has a size, and any other path counts as
    // missing.
    engine::ui::Texture::setSizeLookup([](std::string_view path) -> std::optional<engine::Vec2> {
        if (path == "UIImages/currencies/credits_gold_5") return engine::Vec2{96, 80};
        return std::nullopt;
    });
    struct Case {
        VariableSpriteType type;
        int size;
        const char* path;  // what the texture shows, or null when nothing is found
        const char* logged;
    };
    // Texture paths put the family before the size, credits_gold_5, where sprite names put it
    // after, credits_3_gold. The keys path that gets logged carries no size, although 2 was asked
    // for.
    const Case cases[] = {
        {VariableSpriteType::credits, 5, "UIImages/currencies/credits_gold_5", nullptr},
        {VariableSpriteType::keys, 2, nullptr, "could not find: UIImages/currencies/keys"},
    };
    for (const Case& c : cases) {
        // Without this, a message left by an earlier case could satisfy the check for a later one.
        log.clear();
        engine::GameObject* o = engine.createObject("Picture");
        auto& texture = o->addComponent<engine::ui::Texture>();
        auto& goods = o->addComponent<VariableGameBasedSprite>();
        goods.setSpriteOnEnable = false;
        goods.ChangeSprite(c.type, c.size);
        // A null path in the table means the texture must still have an empty path after the
        // failed search.
        EXPECT_EQ(texture.texturePath(), c.path ? c.path : "");
        if (c.path) {
            EXPECT_EQ(texture.width(), 96);
        }
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        }
    }
}

TEST(GoodsIconKinds, KeysAndPowerupsHaveTheirOwnPicturesEverythingElseShowsCredits) {
    // Kinds are tried by number so that those without a picture of their own are covered too; k in
    // the failure message tells which one went wrong.
    for (int k = 0; k <= 7; ++k) {
        const auto goods = static_cast<Consumable>(k);
        const VariableSpriteType expected = goods == Consumable::keys       ? VariableSpriteType::keys
                                            : goods == Consumable::powerups ? VariableSpriteType::powerups
                                                                            : VariableSpriteType::credits;
        EXPECT_EQ(VariableGameBasedSprite::ConvertConsumableToSpriteType(goods), expected) << k;
    }
}

}  // namespace
