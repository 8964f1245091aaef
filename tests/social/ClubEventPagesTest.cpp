/*
 * Exercises the club event screens and club scoring by building small object trees in a live
 * engine and reading back label texts and active flags. The fixture registers a template that
 * supplies the page's plates, and EditList then grows or shrinks the plate list. Frames have to
 * run between a change and some checks, because destruction, label refreshes and component starts
 * happen during a frame. The purchase and caption tests use an engine of their own, and the
 * purchase test also swaps static hooks that it has to clear again.
 */
#include "social/ClubEventPages.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "storage/GameSession.h"
#include "engine/core/Templates.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "social/ClubManager.h"
#include "social/ClubsBonusHandler.h"
#include "social/ClubsCountUpLabel.h"

namespace {

using base::DateTime;
using base::DateTimeKind;

// A plate with four labels, made by a registered template under the grid.
class ClubEventPagesTest : public ::testing::Test {
protected:
    // The template name has to match plateTemplate, since EditList makes its plates through that
    // name. The clock is pinned so that countdown texts come out the same on each run.
    ClubEventPagesTest() {
        engine.wallClock().set(DateTime(2026, 7, 6, 12, 0, 0, DateTimeKind::Utc));
        engine.templates().registerTemplate("Plate", [](engine::GameObject* parent) {
            engine::GameObject* plate = parent->createChild("Plate");
            auto& p = plate->addComponent<UIEventSelectionPlate>();
            // The tests read labels by position: SetInfo fills 0 with the name, 1 with the time
            // left and 2 with the number. Label 3 is left free by EditList, so the tests can use
            // it as a tag.
            for (int i = 0; i < 4; ++i)
                p.labels.emplace_back(&plate->createChild("L" + std::to_string(i))->addComponent<engine::ui::Label>());
            return plate;
        });
        engine::GameObject* object = engine.createObject("Page");
        page = &object->addComponent<UIEventSelectionPage>();
        page->grid = &object->createChild("Grid")->addComponent<engine::ui::Grid>();
        page->plateTemplate = "Plate";
    }

    // The plates' first labels, tagged so each plate can be told apart.
    std::vector<std::string> tags() const {
        // A plate reference that no longer resolves reads "gone", while a live plate that was
        // never tagged reads as an empty text. That difference tells a destroyed plate from a new
        // one.
        std::vector<std::string> out;
        for (const auto& plate : page->plateList) out.push_back(plate.get() ? plate.get()->labelText(3) : "gone");
        return out;
    }
    void tagPlates() {
        for (std::size_t i = 0; i < page->plateList.size(); ++i) page->plateList[i].get()->setLabel(3, std::to_string(i));
    }

    engine::Engine engine;
    UIEventSelectionPage* page = nullptr;
};

TEST_F(ClubEventPagesTest, EditListGrowsAtTheEndShrinksFromTheFrontAndEmptiesAtZero) {
    base::LogCapture log;
    page->count = 5;
    page->test = true;
    // With test set, one frame makes the page build its list to count and clears the flag again,
    // without a direct call to EditList.
    engine.frame();
    EXPECT_FALSE(page->test);
    ASSERT_EQ(page->plateList.size(), 5u);
    tagPlates();

    page->count = 3;
    // Going from 5 plates to 3 gives a difference of 2. The plates tagged 0 and 1 go from the
    // front, and the survivors keep their order.
    page->EditList(3);
    EXPECT_TRUE(log.contains("[ClubEventSelection] difference count is 2"));
    EXPECT_EQ(tags(), (std::vector<std::string>{"2", "3", "4"}));
    engine.frame();  // the destroyed plates are gone at the end of the frame
    EXPECT_EQ(page->grid.get()->gameObject().childCount(), 3u);

    page->count = 4;
    page->EditList(4);
    // The added plate stands last with an empty tag, which shows that the three older plates were
    // kept and not rebuilt.
    EXPECT_EQ(tags(), (std::vector<std::string>{"2", "3", "4", ""}));

    // The argument decides here: count is still 4, yet the list empties at once. The plate objects
    // stay under the grid until the frame ends.
    page->EditList(0);
    EXPECT_TRUE(page->plateList.empty());
    engine.frame();
    EXPECT_EQ(page->grid.get()->gameObject().childCount(), 0u);
}

TEST_F(ClubEventPagesTest, OrdinalsTakeTheirSuffixFromTheLastTwoDigits) {
    // The last digit alone is not enough: 112 ends in 2 but its last two digits are 12, so it
    // takes "th", just as 11 and 13 do. 1001 ends in 01 and takes "st", and its thousands are
    // grouped with a comma.
    const std::pair<int, const char*> cases[] = {{1, "1st"},    {2, "2nd"},    {3, "3rd"},   {4, "4th"},
                                                 {11, "11th"},  {12, "12th"},  {13, "13th"}, {21, "21st"},
                                                 {112, "112th"}, {1001, "1,001st"}, {0, "0th"}};
    for (auto [number, text] : cases) EXPECT_EQ(UIEventDetailsPage::ordinal(number), text) << number;
}

TEST_F(ClubEventPagesTest, AnEventSetToEndNowCountsDownFromThreeDays) {
    page->EditList(1);
    auto* plate = dynamic_cast<UIEventSelectionPlate*>(page->plateList.front().get());
    ASSERT_NE(plate, nullptr);
    // An end time equal to the present is shown as three days away, so one second later the label
    // reads 2 days, 23 hours, 59 minutes and 59 seconds.
    plate->SetInfo("BANKER STREAK", 4, engine.wallClock().utcNow());
    EXPECT_EQ(plate->labelText(0), "BANKER STREAK");
    EXPECT_EQ(plate->labelText(2), "4");
    engine.wallClock().advance(base::TimeSpan::fromSeconds(1));
    // The plate does not rewrite its time label on each frame, so frameSkipper frames are run to
    // be sure that one refresh falls after the clock has moved.
    engine.runFrames(plate->frameSkipper);
    EXPECT_EQ(plate->labelText(1), "02:23:59:59");
    // An end that lies a day in the past is held at zero and does not give a negative time.
    EXPECT_EQ(UIEventSelectionPlate::timeLeftText(engine.wallClock().utcNow(), engine.wallClock().utcNow().addDays(-1)),
              "00:00:00:00");
}

TEST_F(ClubEventPagesTest, TheRankPageFillsItsPlatesWithTheSampleClubs) {
    engine.templates().registerTemplate("RankPlate", [](engine::GameObject* parent) {
        engine::GameObject* plate = parent->createChild("Plate");
        auto& p = plate->addComponent<UIEventRankPlate>();
        for (int i = 0; i < 4; ++i)
            p.labels.emplace_back(&plate->createChild("L" + std::to_string(i))->addComponent<engine::ui::Label>());
        p.optionsButton = plate->createChild("Options");
        return plate;
    });
    auto& rank = engine.createObject("Rank")->addComponent<UIEventRankPage>();
    rank.plateTemplate = "RankPlate";
    rank.count = 11;
    rank.EditList(11);
    ASSERT_EQ(rank.plateList.size(), 11u);
    // Indexes start at 0, so this is the eleventh plate, and its object name carries the same
    // index. Its options button is on while the one at index 3 is off, so EditList sets the button
    // plate by plate.
    const UIPlateBase* tenth = rank.plateList[10].get();
    EXPECT_EQ(tenth->gameObject().name(), "rankPlate_10");
    EXPECT_EQ(tenth->labelText(0), "MO CLUBS MO CHALLENGE");
    EXPECT_EQ(tenth->labelText(1), "10,234");
    EXPECT_EQ(tenth->labelText(2), "1,320,450");
    EXPECT_TRUE(dynamic_cast<const UIEventRankPlate*>(tenth)->optionsButton.get()->activeSelf());
    EXPECT_FALSE(dynamic_cast<const UIEventRankPlate*>(rank.plateList[3].get())->optionsButton.get()->activeSelf());

    auto& info = rank.gameObject().createChild("Info")->addComponent<engine::ui::Label>();
    rank.infoLabel = &info;
    // Of the four arguments only the 1320 points reach this sentence, grouped as 1,320. The colour
    // marks around the number stay in what text() returns.
    rank.SetInfo("MY CLUB", 10234, 4, 1320);
    EXPECT_EQ(info.text(), "You've earned [fff662]1,320[-] points for your Club.");
}

TEST_F(ClubEventPagesTest, TheMenuShowsOnePageAtATime) {
    auto& details = engine.createObject("Details")->addComponent<UIEventDetailsPage>();
    auto& handler = engine.createObject("Handler")->addComponent<UIClubEventHandler>();
    handler.menu = engine.createObject("Menu");
    handler.pages = {page, &details};
    // Choosing a page turns its object on and the other one off in the same call, so no frame is
    // needed before the checks.
    handler.ViewPage(ClubEventPageKind::Details);
    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_TRUE(details.gameObject().activeSelf());
    // Leaving hides the menu object and also puts the pages back to the selection page, so the
    // details page does not stay on behind it.
    handler.ExitMenu();
    EXPECT_FALSE(handler.menu.get()->activeSelf());
    EXPECT_TRUE(page->gameObject().activeSelf());
    EXPECT_FALSE(details.gameObject().activeSelf());
}

TEST_F(ClubEventPagesTest, TheCountUpLabelWaitsThenCountsToItsTarget) {
    engine::GameObject* object = engine.createObject("Count");
    // The object stays inactive while the fields are filled in, so the component starts with its
    // target, delay and prefix already set.
    object->setActive(false);
    auto& count = object->addComponent<ClubsCountUpLabel>();
    count.targetValue = 10234;
    count.startDelay = 0.5;
    count.prefixString = "+";
    object->setActive(true);
    engine.frame();  // start: takes a label of its own
    auto* label = object->getComponent<engine::ui::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "");
    // Three seconds at 60 frames a second cover the half-second delay and leave 2.5 seconds for
    // the count. Before that the label is empty, without even the prefix.
    engine.runFrames(60 * 3);
    EXPECT_EQ(label->text(), "+10,234");
    EXPECT_FALSE(count.counting());
}

TEST(ClubsTest, APurchaseEarnsClubPointsOnlyWhileClubsAreUnlocked) {
    engine::Engine engine;
    struct Case {
        bool credits;
        std::optional<bool> unlocked;  // none: no locker entry
        const char* price;
        int vip;
        bool applied;
        int points;
    };
    // Prices are rounded to whole dollars, halves to the even one, at 50 points each: 4.99 becomes
    // 5 and gives 250, and 3.50 becomes 4 and gives 200. 2.50 becomes 2 and gives 100, which the
    // VIP value of 30 brings to 130. A missing locker entry counts as locked.
    const Case cases[] = {
        {true, true, "4.99", 0, true, 250},    {true, true, "2.50", 30, true, 130},  {true, true, "3.50", 0, true, 200},
        {true, false, "4.99", 0, false, 0},    {true, std::nullopt, "9.99", 0, false, 0},
        {false, true, "4.99", 0, false, 0},
    };
    for (const Case& c : cases) {
        // The hook captures the loop's case by reference, so it may be called only during this
        // pass. The checks inside it also pin the feature name and level that are asked for.
        ClubsBonusHandler::featureLocker() = [&c](const std::string& feature, int level) -> std::optional<bool> {
            EXPECT_EQ(feature, "CLUBS");
            EXPECT_EQ(level, 999999);
            return c.unlocked;
        };
        ClubsBonusHandler::vipClubPoints() = [&c] { return c.vip; };
        ClubPurchase purchase;
        purchase.isCreditPurchase = c.credits;
        purchase.salePrice = *base::Decimal::parse(c.price);
        ClubsBonusHandler::ProcessPurchase(purchase);
        EXPECT_EQ(purchase.clubsApplied, c.applied) << c.price;
        EXPECT_EQ(purchase.clubsContribution, c.points) << c.price;
    }
    // The hooks are static and would outlive the cases they refer to, so they are emptied here.
    // This also sets up the next check: with no locker hook, a credit purchase earns nothing.
    ClubsBonusHandler::featureLocker() = {};
    ClubsBonusHandler::vipClubPoints() = {};
    ClubPurchase noLocker{true, 5, false, 0};
    ClubsBonusHandler::ProcessPurchase(noLocker);
    EXPECT_FALSE(noLocker.clubsApplied);

    halvorn::storage::GameSession::open(engine);
    // This purchase is already marked as applied with its 250 points, and it counts as one
    // contribution under the purchase condition.
    ClubsBonusHandler::ServerValidatedPurchase({true, 5, true, 250});
    EXPECT_EQ(ClubManager::contributionCount(), 1);
    EXPECT_EQ(ClubManager::lastCondition(), ContributionCondition::PURCHASE_PACKAGE);
}

TEST(ClubsTest, BannerCaptionsComeFromTheLocalisedTexts) {
    engine::Engine engine;
    auto& localization = engine.createObject("L")->addComponent<engine::ui::Localization>();
    localization.load(R"({"en": {"LEVEL_UP": "LEVEL UP!", "made_purchase": "Purchase made",
                                 "bonus_collected": "Bonus collected", "big_win!": "BIG\nWIN!"}})");
    // The line break in the big win text becomes a space, so the banner stays on one line.
    // Condition 3 has no loaded text and is reported by its name, while 9 matches no named
    // condition and is reported by its number.
    const std::pair<int, const char*> cases[] = {
        {0, "LEVEL UP!"}, {1, "Purchase made"}, {2, "Bonus collected"}, {4, "BIG WIN!"},
        {3, "ClubScoreNotificationManager.GetLocalizedStringFromContext failed on FLUSH_OR_BETTER"},
        {9, "ClubScoreNotificationManager.GetLocalizedStringFromContext failed on 9"},
    };
    for (auto [condition, text] : cases)
        EXPECT_EQ(ClubScoreNotificationManager::GetLocalizedStringFromContext(condition), text) << condition;
}

}  // namespace
