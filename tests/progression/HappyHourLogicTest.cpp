// The happy-hour schedule as the game loads it: damaged entries skipped with
// one line each, the day blocks of the events window, the current happy hour
// named, and the checks that the boosts ask.
#include "progression/HappyHourLogic.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Label.h"
#include "progression/UICalendarBlock.h"
#include "storage/GameSession.h"

namespace {

using halvorn::storage::Json;
using halvorn::storage::JsonDictionary;

// Registered as a template by the constructor and given to every block as its eventTemplate; the
// two uses must agree or the blocks have nothing to build their events from.
constexpr const char* EVENT = "TestCalendarEvent";

// Seconds since 1970 of a wall-clock time.
long long at(int y, int mo, int d, int h, int mi = 0) {
    // Takes the tick count of 1970 away and divides down to whole seconds: 18:00 on 2027-01-01
    // becomes 1798826400. The fixture sets a zero local offset, so these seconds and the clock's
    // hours mean the same time.
    return (base::DateTime(y, mo, d, h, mi, 0).ticks() - base::DateTime::UNIX_EPOCH_TICKS) /
           base::TimeSpan::TICKS_PER_SECOND;
}

// A well-formed entry with both times as whole numbers. Broken entries are written out by hand in
// the tests, since this helper cannot leave a field out.
Json special(long long start, long long end, const char* tag) {
    return {{"start_time", start}, {"end_time", end}, {"tag", tag}};
}

// Sets a fixed clock, three day blocks and a label for the current hour. HappyHourLogic is used
// through static calls, so its list is not a member here, and each test begins by loading its own
// document.
class HappyHourLogicTest : public ::testing::Test {
protected:
    HappyHourLogicTest() {
        // Friday 2027-01-01 18:30, local time = UTC.
        engine.wallClock().set(base::DateTime(2027, 1, 1, 18, 30, 0, base::DateTimeKind::Utc));
        engine.wallClock().setLocalOffset(base::TimeSpan::zero());
        // An event needs both labels, because details() reads the description from one and the
        // hours from the other.
        engine.templates().registerTemplate(EVENT, [](engine::GameObject* parent) {
            engine::GameObject* event = parent->createChild("Event");
            auto& e = event->addComponent<UICalendarEvent>();
            e.details = &event->createChild("Details")->addComponent<engine::ui::Label>();
            e.time_ = &event->createChild("Time")->addComponent<engine::ui::Label>();
            return event;
        });
        // Three blocks make today, tomorrow and the day after, in that order; the tests index them
        // by days from the clock's date.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* object = engine.createObject("Day" + std::to_string(i));
            auto& block = object->addComponent<UICalendarBlock>();
            block.day = &object->createChild("Day")->addComponent<engine::ui::Label>();
            block.grid = &object->createChild("Grid")->addComponent<engine::ui::Grid>();
            block.eventTemplate = EVENT;
            block.noEvents = object->createChild("NoEvents");
            blocks.push_back(&block);
        }
        curr = &engine.createObject("Current")->addComponent<engine::ui::Label>();
        // A marker no schedule would produce, so a test can tell a label that was left alone from
        // one that was written.
        curr->setText("untouched");
    }

    // Passes the same blocks and label each time, so a second call within a test acts as a reload
    // over what the first one put there.
    void load(Json document) { HappyHourLogic::DataReady(JsonDictionary(std::move(document)), blocks, curr); }

    // One line for each event, description then hours, in the order the block holds them, so
    // comparing the result also checks the sorting.
    std::vector<std::string> details(int block) const {
        std::vector<std::string> out;
        for (UICalendarEvent* e : blocks[block]->events()) out.push_back(e->details->text() + " " + e->time_->text());
        return out;
    }

    engine::Engine engine;
    std::vector<UICalendarBlock*> blocks;
    engine::ui::Label* curr = nullptr;
};

TEST_F(HappyHourLogicTest, BrokenEntriesAreSkippedWithOneLineEach) {
    // The capture has to exist before load(), as the warnings are logged during it.
    base::LogCapture log;
    // The first two entries are good: seconds may be numbers or digits in text. The others break
    // one rule each: text that is no number, a fraction, an end equal to or before the start, a
    // missing or non-text tag, a missing end, and an entry that is no object.
    load({{"specials",
           {{"good", special(at(2027, 1, 1, 18), at(2027, 1, 1, 20), "2x_XP")},
            {"text_seconds", {{"start_time", std::to_string(at(2027, 1, 2, 12))},
                              {"end_time", std::to_string(at(2027, 1, 2, 14))},
                              {"tag", "2x_Bonus_Collect"}}},
            {"words", {{"start_time", "soon"}, {"end_time", at(2027, 1, 1, 20)}, {"tag", "2x_XP"}}},
            {"fraction", {{"start_time", 1.5}, {"end_time", at(2027, 1, 1, 20)}, {"tag", "2x_XP"}}},
            {"zero_length", special(at(2027, 1, 1, 18), at(2027, 1, 1, 18), "2x_XP")},
            {"backwards", special(at(2027, 1, 1, 20), at(2027, 1, 1, 18), "2x_XP")},
            {"no_tag", {{"start_time", at(2027, 1, 1, 18)}, {"end_time", at(2027, 1, 1, 20)}}},
            {"tag_number", {{"start_time", at(2027, 1, 1, 18)}, {"end_time", at(2027, 1, 1, 20)}, {"tag", 5}}},
            {"no_end", {{"start_time", at(2027, 1, 1, 18)}, {"tag", "2x_XP"}}},
            {"not_object", 12}}}});
    ASSERT_EQ(HappyHourLogic::happyHours().size(), 2u);
    // The id is the entry's tag, not its key in the document: the entry "good" is found as 2x_XP.
    EXPECT_EQ(HappyHourLogic::happyHours()[0].id, "2x_XP");
    EXPECT_EQ(HappyHourLogic::happyHours()[1].id, "2x_Bonus_Collect");
    for (const char* key : {"words", "fraction", "zero_length", "backwards", "no_tag", "tag_number", "no_end", "not_object"}) {
        std::size_t lines = 0;
        for (const base::LogLine& line : log.lines())
            if (line.text.find(std::string("special ") + key + " skipped") != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1u) << key;
    }
    // Eight broken entries and eight lines in total, so the two good ones, the one with seconds as
    // text included, were read without a warning.
    EXPECT_EQ(log.lines().size(), 8u);
}

// A schedule of 100,000 entries, read as every scene start reads it: the
// good ones all count, each skipped one is warned of once however often the
// document is read, and past the first few they are counted in one line.
TEST_F(HappyHourLogicTest, AHugeScheduleIsReadInOnePassWithItsWarningsCapped) {
    struct Case {
        const char* name;
        std::size_t good;
        std::size_t broken;
        std::size_t lines;  // over four reads
    };
    const std::size_t cap = 10;
    // The middle case sits exactly on the cap: ten broken entries give ten named lines and no
    // summary. One line more appears only above it, so 90,000 broken entries give 10 + 1 = 11
    // lines, over all four reads together.
    const std::vector<Case> cases = {
        {"a few broken entries", 5, 3, 3},
        {"exactly the named ones", 5, cap, cap},
        {"100,000 entries, most broken", 10'000, 90'000, cap + 1},
    };
    for (const Case& c : cases) {
        // The session is opened anew for each case because the same keys, such as broken0, come
        // back in every case, and each case expects its own full count of lines.
        halvorn::storage::GameSession::open(engine);
        // Written as the shipped text is, and read as the game reads it.
        std::string text = R"({"specials":{)";
        // The hours start a minute apart and last an hour each, so they overlap but no two are the
        // same, and all of them must be counted.
        for (std::size_t i = 0; i < c.good; ++i)
            text += "\"good" + std::to_string(i) + "\":" +
                    special(at(2027, 1, 1, 18) + static_cast<long long>(i) * 60,
                            at(2027, 1, 1, 19) + static_cast<long long>(i) * 60, "2x_XP")
                        .dump() +
                    ",";
        // These entries have two faults, an unreadable start and no end, yet each may cost only
        // one line.
        for (std::size_t i = 0; i < c.broken; ++i)
            text += "\"broken" + std::to_string(i) + R"(":{"start_time":"soon","tag":"2x_XP"},)";
        // Every entry was written with a trailing comma; the last one is overwritten by the brace
        // that closes "specials", and the next line closes the document. This needs at least one
        // entry, or the opening brace would be overwritten instead.
        text.back() = '}';
        text += "}";
        const Json document = engine::JsonReader::readOrdered(text).value;
        base::LogCapture log;
        // The document is const, so each load works on its own copy and all four reads see the
        // same entries.
        for (int read = 0; read < 4; ++read) load(document);
        EXPECT_EQ(HappyHourLogic::happyHours().size(), c.good) << c.name;
        EXPECT_EQ(log.lines().size(), c.lines) << c.name;
        // The summary gives only the entries beyond the named ones: 90,000 - 10 = 89,990.
        if (c.broken > cap) {
            EXPECT_TRUE(log.contains("HappyHourLogic :: " + std::to_string(c.broken - cap) +
                                     " more specials skipped, not named"))
                << c.name;
        }
    }
}

TEST_F(HappyHourLogicTest, TheDayBlocksListTodayAndTheComingDays) {
    // Written out of time order on purpose. The entry "next_year" has today's day and month but
    // another year, so a block that compared less than the full date would list it.
    load({{"specials",
           {{"sunday", special(at(2027, 1, 3, 12), at(2027, 1, 3, 14), "2x_Bonus_Collect")},
            {"tomorrow", special(at(2027, 1, 2, 9), at(2027, 1, 2, 10), "2x_XP")},
            {"now", special(at(2027, 1, 1, 18), at(2027, 1, 1, 20), "2x_XP")},
            {"earlier", special(at(2027, 1, 1, 10), at(2027, 1, 1, 11), "2x_XP")},
            {"next_year", special(at(2028, 1, 1, 18), at(2028, 1, 1, 20), "2x_XP")}}}});
    EXPECT_EQ(blocks[0]->day->text(), "Friday");
    EXPECT_EQ(blocks[1]->day->text(), "Saturday");
    EXPECT_EQ(blocks[2]->day->text(), "Sunday");
    // The hour that ended at 11:00 is still listed under today, and comes first although the
    // document names it after the running one.
    EXPECT_EQ(details(0), (std::vector<std::string>{"2x XP! 10:00 AM - 11:00 AM", "2x XP! 6:00 PM - 8:00 PM"}));
    EXPECT_EQ(details(1), std::vector<std::string>{"2x XP! 9:00 AM - 10:00 AM"});
    EXPECT_EQ(details(2), std::vector<std::string>{"2x Bonus Collect! 12:00 PM - 2:00 PM"});
    // The event's place in its block, counted from 0, starts its object name: the second event of
    // the day gets 1.
    EXPECT_EQ(blocks[0]->events()[1]->gameObject().name(), "1_CalendarEvent");
    for (int day = 0; day < 3; ++day)
        EXPECT_FALSE(blocks[day]->noEvents->activeSelf()) << "day " << day << " has its events";
    EXPECT_EQ(curr->text(), "2x XP!");
    EXPECT_TRUE(HappyHourLogic::CheckActive(HappyHourLogic::X2_XP));
    // The bonus hour is in the list but starts only on Sunday. Being scheduled is not enough; the
    // clock must be inside the hour, and until then the multiplier stays 1.
    EXPECT_FALSE(HappyHourLogic::CheckActive(HappyHourLogic::X2_BONUS_COLLET));
    EXPECT_EQ(HappyHourLogic::ExperienceMultiplier(), 2);
    EXPECT_EQ(HappyHourLogic::BonusCollectMultiplier(), 1);
    ASSERT_TRUE(HappyHourLogic::SecondsUntilNextChange());
    EXPECT_DOUBLE_EQ(*HappyHourLogic::SecondsUntilNextChange(), 5400) << "the hour on now ends at 20:00";

    // Loading again replaces the events; on Sunday noon the bonus doubles.
    engine.wallClock().set(base::DateTime(2027, 1, 3, 12, 30, 0, base::DateTimeKind::Utc));
    load({{"specials", {{"sunday", special(at(2027, 1, 3, 12), at(2027, 1, 3, 14), "2x_Bonus_Collect")}}}});
    engine.frame();
    // Sunday is now today, so its event moves from the third block to the first, and the third
    // block stands for Tuesday, which has none.
    EXPECT_EQ(details(0), std::vector<std::string>{"2x Bonus Collect! 12:00 PM - 2:00 PM"});
    EXPECT_TRUE(details(2).empty());
    // A day left without events says so; one with them does not.
    EXPECT_TRUE(blocks[2]->noEvents->activeSelf());
    EXPECT_FALSE(blocks[0]->noEvents->activeSelf());
    EXPECT_EQ(HappyHourLogic::BonusCollectMultiplier(), 2);
    EXPECT_EQ(HappyHourLogic::ExperienceMultiplier(), 1);
    // The lookup goes by tag. The XP hours belonged to the first document and went with it.
    ASSERT_TRUE(HappyHourLogic::GetHappyHour("2x_Bonus_Collect"));
    EXPECT_FALSE(HappyHourLogic::GetHappyHour("2x_XP"));
}

TEST_F(HappyHourLogicTest, ADocumentWithoutSpecialsLeavesTheListEmptyAndTheViewsAlone) {
    // A good document first, so that there is a list to empty and there are views to leave alone.
    // It also writes the label, which is why the marker text is put back afterwards.
    load({{"specials", {{"now", special(at(2027, 1, 1, 18), at(2027, 1, 1, 20), "2x_XP")}}}});
    const std::vector<std::string> before = details(0);
    curr->setText("untouched");
    // Three ways to have no usable specials: the key missing, a list in place of an object, and
    // plain text.
    for (Json document : {Json::object(), Json{{"specials", Json::array({1, 2})}}, Json{{"specials", "none"}}}) {
        load(document);
        // The list is emptied even though the views stay. The clock still reads 18:30, inside the
        // earlier hour, so CheckActive turns false only because the entry is gone.
        EXPECT_TRUE(HappyHourLogic::happyHours().empty());
        EXPECT_FALSE(HappyHourLogic::CheckActive(HappyHourLogic::X2_XP));
        EXPECT_EQ(curr->text(), "untouched");
        EXPECT_EQ(details(0), before);
    }
}

}  // namespace
