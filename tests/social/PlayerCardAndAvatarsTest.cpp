/*
 * Checks the player card's spending bar and the choice of a profile picture, from the stored
 * player record through to the sprites and labels on screen. The card tests wire a card by hand,
 * set the dollars spent, ask for a fill target and let frames run until the bar has arrived. The
 * avatar tests share a sprite atlas, a player record and a manager that becomes ready on its first
 * frame, so a frame has to run before a picture is chosen.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Slider.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/SpriteAtlas.h"
#include "rules/Economy.h"
#include "social/AvatarManager.h"
#include "social/AvatarSlot.h"
#include "social/UIPlayerCard.h"
#include "storage/Player.h"
#include "storage/GameSession.h"

namespace {

// A full or small card with its labels and bars, filled to the end.
struct Card {
    // The object is inactive while its parts are wired, so the card does not become ready with
    // labels or bar missing. The pointers kept here refer to components the engine's objects hold,
    // so a Card must not be used after its engine is gone.
    explicit Card(engine::Engine& engine, bool small) {
        engine::GameObject* object = engine.createObject("Card");
        object->setActive(false);
        card = &object->addComponent<UIPlayerCard>();
        card->isSmall = small;
        auto label = [&](const char* name) { return &object->createChild(name)->addComponent<engine::ui::Label>(); };
        card->totalSpentLabel = spent = label("Spent");
        card->currentBonus = bonus = label("Bonus");
        card->amountLabels.emplace_back(label("Amount"));
        card->percentLabels.emplace_back(label("Percent"));
        fill = &object->createChild("Fill")->addComponent<engine::ui::Sprite>();
        bar = &fill->gameObject().addComponent<engine::ui::ProgressBar>();
        bar->setForeground(fill);
        card->progressBar = bar;
        card->barForegroundSprite = fill;
        // Each tier gets its own shade of red, k / 10, so comparing the fill colour shows which
        // band was picked.
        for (int k = 0; k < 6; ++k) card->tierColors[static_cast<std::size_t>(k)] = {k / 10.0f, 0, 0, 1};
    }
    UIPlayerCard* card;
    engine::ui::Label* spent;
    engine::ui::Label* bonus;
    engine::ui::Sprite* fill;
    engine::ui::ProgressBar* bar;
};

TEST(PlayerCardTest, TheFullCardFillsToTheShareOfTheLadderSpent) {
    struct Case {
        float totalPurchased;
        float target;
        const char* dollars;
        int band;
        const char* bonus;
        float bar;
    };
    // Half dollars round to the even dollar: 250.5 gives 250 and 251.5 gives 252. The target is
    // the dollars divided by 1000, so 1500 gives 1.5. The bar stops at 1.0 in that case, while the
    // label still counts up to $1500.
    const Case cases[] = {
        {250.5f, 0.25f, "$250", 1, "20%", 0.25f},
        {251.5f, 0.252f, "$252", 1, "20%", 0.252f},
        {1500.0f, 1.5f, "$1500", 5, "200%", 1.0f},
        {0.0f, 0.0f, "$0", 0, "0%", 0.0f},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        Card card(engine, false);
        card.card->gameObject().setActive(true);  // ready: both label lists are set
        card.card->dollarsSpent = UIPlayerCard::wholeDollars(c.totalPurchased);
        const float target = card.card->fillTarget(0, {});
        EXPECT_FLOAT_EQ(target, c.target) << c.totalPurchased;
        card.card->fillTo(target);
        // The fill takes sliderTime seconds at 60 frames each, and two spare frames cover the loss
        // from cutting to a whole number.
        engine.runFrames(static_cast<int>(card.card->sliderTime * 60) + 2);
        EXPECT_FALSE(card.card->filling());
        EXPECT_EQ(card.spent->text(), c.dollars) << c.totalPurchased;
        EXPECT_EQ(card.bonus->text(), c.bonus) << c.totalPurchased;
        EXPECT_EQ(card.fill->color(), card.card->tierColors[static_cast<std::size_t>(c.band)]) << c.totalPurchased;
        EXPECT_FLOAT_EQ(card.bar->value(), c.bar) << c.totalPurchased;
        card.card->gameObject().setActive(false);
        EXPECT_EQ(card.bar->value(), 0.0f) << "a hidden card is emptied";
    }
}

TEST(PlayerCardTest, TheSmallCardSpansTheStepToTheNextTier) {
    const std::vector<UIPlayerCard::Tier> tiers = {{5, 5}, {25, 10}, {50, 20}, {100, 35}};
    engine::Engine engine;
    Card card(engine, true);
    card.card->dollarsSpent = 70;
    // The 3 is the number of tiers reached, so the card spans from tiers[2], $50 with 20%, to
    // tiers[3], $100 with 35%.
    card.card->applyTiers(tiers, 3);  // past $50, short of $100
    EXPECT_EQ(card.card->totalAmounts[0], 50);
    EXPECT_EQ(card.card->totalAmounts[1], 100);
    EXPECT_EQ(card.card->bonusPercents[0], 20);
    EXPECT_EQ(card.card->bonusPercents[1], 35);
    EXPECT_FLOAT_EQ(card.card->fillTarget(3, tiers), 0.2f);
    // stepAt is the way back from a bar position to dollars, so the target for $70 has to lead to
    // 70 again.
    EXPECT_EQ(card.card->stepAt(0.2f).dollars, 70);
    // With four of four tiers reached there is no next entry to read, so the upper end becomes
    // $1000 with 200%, the same top as on the full card.
    card.card->applyTiers(tiers, 4);  // every tier reached
    EXPECT_EQ(card.card->totalAmounts[1], 1000);
    EXPECT_EQ(card.card->bonusPercents[1], 200);
}

class AvatarTest : public ::testing::Test {
protected:
    AvatarTest() {
        // Atlases are registered statically and outlive a test, so they are cleared both here and
        // in the destructor.
        engine::ui::SpriteAtlas::removeAll();
        engine::ui::SpriteAtlas& atlas = engine::ui::SpriteAtlas::define("avatars");
        // "bigstar" sits between the avatars on purpose: it is left out of avatarList, so "a3"
        // must be stored as 3, its place in that list, and not as 4, its place in the atlas.
        for (const char* name : {"a0", "bigstar", "a1", "a2", "a3", "a4"}) atlas.add({name, 64, 64});
        halvorn::storage::GameSession::current().economy().initialized = false;
        player.Initialize();
        engine::GameObject* object = engine.createObject("Avatars");
        manager = &object->addComponent<AvatarManager>();
        manager->player = &player;
        icon = &engine.createObject("Icon")->addComponent<engine::ui::Sprite>();
        icon->setAtlasName("avatars");
        manager->playerIcon = icon;
    }
    ~AvatarTest() override { engine::ui::SpriteAtlas::removeAll(); }

    engine::ScopedPrefs prefs;
    engine::Engine engine;
    halvorn::storage::Player player;
    AvatarManager* manager = nullptr;
    engine::ui::Sprite* icon = nullptr;
};

TEST_F(AvatarTest, AStoredIdPastTheListShowsNoPictureAndAChoiceStoresItsIndex) {
    // The id is set before the first frame, when the manager reads it. The list holds five
    // pictures, indexes 0 to 4, so 7 yields an empty name.
    player.Properties()->profile_avatar_id = 7;
    base::LogCapture log;
    engine.frame();
    ASSERT_TRUE(manager->isReady);
    EXPECT_EQ(manager->avatarList, (std::vector<std::string>{"a0", "a1", "a2", "a3", "a4"}));
    EXPECT_EQ(manager->PlayerAvatar(), "");
    EXPECT_EQ(icon->spriteName(), "");
    EXPECT_TRUE(log.contains("playerIcon2 is null. Make sure this is correct!"));

    manager->setPlayerAvatar("a3");
    EXPECT_EQ(icon->spriteName(), "a3");
    // Reopening makes the next check read the saved value instead of the one in memory.
    prefs.reopen();
    EXPECT_EQ(engine::Prefs::getInt("player_profile_avatar_id", -1), 3) << "saved with the record";
    // A name that is not in the list is stored as index 0, the first picture.
    manager->setPlayerAvatar("elsewhere");
    EXPECT_EQ(player.Properties()->profile_avatar_id, 0);
}

TEST_F(AvatarTest, ASlotTakesOnlyPicturesOfItsAtlasAndATapChoosesIt) {
    engine.frame();
    engine::GameObject* window = engine.createObject("Selection");
    manager->avatarSelection = window;
    engine::GameObject* panel = engine.createObject("EditProfile");
    // The panel starts hidden, so finding it active at the end shows that the tap opened it.
    panel->setActive(false);
    auto& slotIcon = engine.createObject("SlotIcon")->addComponent<engine::ui::Sprite>();
    slotIcon.setAtlasName("avatars");
    auto& slot = slotIcon.gameObject().addComponent<AvatarSlot>();
    slot.icon = &slotIcon;
    slot.editProfilePanel = panel;
    slot.SetSprite("a2");
    base::LogCapture log;
    // A name the atlas lacks is logged and dropped, so the slot keeps "a2" and the tap below still
    // has a valid picture to choose.
    slot.SetSprite("missing");
    EXPECT_TRUE(log.contains("Sprite missing does not exist in atlas avatars Check to see if the correct atlas is being used"));
    EXPECT_EQ(slotIcon.spriteName(), "a2");
    // The slot is never given the manager, yet the tap stores its picture there. It also closes
    // the manager's selection window and brings up the edit panel.
    slot.OnClick();
    EXPECT_EQ(manager->PlayerAvatar(), "a2");
    EXPECT_EQ(player.Properties()->profile_avatar_id, 2);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
