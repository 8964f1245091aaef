/*
 * Turns the "specials" document into a sorted list of happy hours and answers questions about it
 * against the local clock. DataReady replaces the list, remembers the blocks and the label by weak
 * reference, and fills them; Update later rewrites only the label. Members that cannot be read are
 * skipped and reported without stopping the load. All of it lives in the session's State, so the
 * queries find an empty list until DataReady has run.
 */
#include "progression/HappyHourLogic.h"

#include <algorithm>
#include <charconv>

#include "app/BaccaratApp.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "progression/UICalendarBlock.h"
#include "storage/GameSession.h"

namespace {

using halvorn::storage::Json;

// Indexed by DateTime::dayOfWeek(), so the order must not change.
constexpr const char* WEEKDAYS[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// A whole number of seconds, written as a number or as a text of one.
std::optional<long long> seconds(const Json& value) {
    if (value.is_number_integer()) {
        // A larger unsigned value would not fit the signed result.
        if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(INT64_MAX))
            return std::nullopt;
        return value.get<long long>();
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        long long parsed = 0;
        // The whole text must be the number: "90" gives 90, while "90s", " 90" and a number too
        // large for long long give none.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return parsed;
    }
    return std::nullopt;
}

// The happy hour of one member of "specials", or why it cannot be one.
std::optional<HappyHour> entry(const Json& member, std::string& fault) {
    // Each return without a happy hour sets fault first, since the caller puts it in the warning.
    if (!member.is_object()) {
        fault = "it is not an object";
        return std::nullopt;
    }
    const auto tag = member.find("tag");
    if (tag == member.end() || !tag->is_string() || tag->get_ref<const std::string&>().empty()) {
        fault = "its \"tag\" is missing or not a text";
        return std::nullopt;
    }
    std::optional<long long> start;
    std::optional<long long> end;
    if (const auto s = member.find("start_time"); s != member.end()) start = seconds(*s);
    if (const auto e = member.find("end_time"); e != member.end()) end = seconds(*e);
    if (!start || !end) {
        fault = "its \"start_time\" or \"end_time\" is missing or not a whole number of seconds";
        return std::nullopt;
    }
    // Equal times are refused too, so every hour in the list lasts at least one second.
    if (*end <= *start) {
        fault = "it ends before it starts";
        return std::nullopt;
    }
    return HappyHour::fromSeconds(tag->get<std::string>(), *start, *end);
}

}  // namespace

base::DateTime HappyHourLogic::now() {
    // Without an engine there is no wall clock to ask, so the system's time is used, also as local
    // time.
    if (!engine::Engine::exists()) return base::DateTime::systemUtcNow().toLocalTime();
    return engine::Engine::current().wallClock().localNow();
}

HappyHourLogic::State& HappyHourLogic::state() { return halvorn::storage::GameSession::current().get<State>(); }

void HappyHourLogic::DataReady(const std::vector<UICalendarBlock*>& cals, engine::ui::Label* curr) {
    BaccaratData::BaccaratDataHandler* data = BaccaratApp::Data();
    // Without game data an empty document is passed, which still clears the old list.
    DataReady(data ? data->getSpecials().getData() : halvorn::storage::JsonDictionary(), cals, curr);
}

void HappyHourLogic::DataReady(const halvorn::storage::JsonDictionary& document,
                               const std::vector<UICalendarBlock*>& cals, engine::ui::Label* curr) {
    state().cals.clear();
    for (UICalendarBlock* block : cals) state().cals.emplace_back(block);
    state().curr = curr;
    state().happyHours.clear();
    const std::optional<Json> specials = document.getDictionary("specials");
    if (!specials) return;
    state().happyHours.reserve(specials->size());
    std::vector<std::pair<std::string, std::string>> named;  // the first skipped: key and fault
    Skipped skipped{0, 0};
    for (const auto& [key, member] : specials->items()) {
        std::string fault;
        if (std::optional<HappyHour> hour = entry(member, fault)) {
            state().happyHours.push_back(std::move(*hour));
        } else {
            // The running hash depends on the keys and their order: keys a then b give hash(a) *
            // 31 + hash(b). The count goes with it, and together they tell warnSkipped whether the
            // same members were skipped last time.
            skipped.hash = skipped.hash * 31 + std::hash<std::string>{}(key);
            ++skipped.count;
            if (named.size() < MAX_SKIP_WARNINGS) named.emplace_back(key, std::move(fault));
        }
    }
    warnSkipped(named, skipped);
    sortByStart(state().happyHours);
    // Written before fillCalendar, which replaces it when an hour that began today is active.
    if (engine::ui::Label* label = state().curr.get()) label->setText(engine::ui::Localization::text(NONE_TEXT));
    fillCalendar();
}

void HappyHourLogic::warnSkipped(const std::vector<std::pair<std::string, std::string>>& named, Skipped skipped) {
    // The same document read again (every scene start reads it) says nothing new.
    if (skipped.count == state().lastSkipped.count && skipped.hash == state().lastSkipped.hash) return;
    state().lastSkipped = skipped;
    for (const auto& [key, fault] : named) base::Log::warning("HappyHourLogic :: special " + key + " skipped: " + fault);
    // With 13 skipped, 10 are named above and this line reports the other 3.
    if (skipped.count > named.size())
        base::Log::warning("HappyHourLogic :: " + std::to_string(skipped.count - named.size()) +
                           " more specials skipped, not named");
}

void HappyHourLogic::fillCalendar() {
    const base::DateTime today = now().date();
    for (std::size_t i = 0; i < state().cals.size(); ++i) {
        UICalendarBlock* block = state().cals[i].get();
        if (!block) continue;
        block->ClearEvents();
        // The block's index is its distance from today: block 0 is today, block 3 three days on.
        const base::DateTime day = today.addDays(static_cast<double>(i));
        block->SetDay(WEEKDAYS[day.dayOfWeek()]);
        int order = 0;
        for (const HappyHour* hour : startingOn(state().happyHours, day)) {
            // A day lists its first few; the others still count when they come.
            if (order < MAX_EVENTS_PER_DAY)
                block->AddEvent(order++, hour->desc(), hour->timestamp(engine::ui::Localization::numbers()));
            // Only hours that start today are seen here. One that began yesterday and still runs
            // reaches the label through Update, which asks the whole list.
            if (i == 0 && hour->active(now()))
                if (engine::ui::Label* label = state().curr.get())
                    label->setText(engine::ui::Localization::text(hour->desc()));
        }
        block->RepositionGrid();
    }
}

void HappyHourLogic::Update() {
    engine::ui::Label* label = state().curr.get();
    if (!label) return;
    const std::optional<HappyHour> active = GetActive();
    label->setText(engine::ui::Localization::text(active ? active->desc() : std::string(NONE_TEXT)));
}

bool HappyHourLogic::CheckActive(const std::string& id) { return anyActive(state().happyHours, id, now()); }

// The first match in start order is returned, whether or not it is active now; use CheckActive to
// ask about the present.
std::optional<HappyHour> HappyHourLogic::GetHappyHour(const std::string& id) {
    for (const HappyHour& hour : state().happyHours)
        if (hour.id == id) return hour;
    return std::nullopt;
}

std::optional<HappyHour> HappyHourLogic::GetActive() {
    if (const HappyHour* hour = firstActive(state().happyHours, now())) return *hour;
    return std::nullopt;
}

std::optional<double> HappyHourLogic::SecondsUntilNextChange() {
    const base::DateTime at = now();
    std::optional<double> soonest;
    // Only edges strictly later than now count, so the wait is never zero. At 12:00, with hours
    // 11:00 to 13:00 and 12:30 to 14:00, the nearest edge is 12:30 and the result is 1800.
    for (const HappyHour& hour : state().happyHours)
        for (const base::DateTime& edge : {hour.start, hour.end})
            if (edge > at) {
                const double seconds = (edge - at).totalSeconds();
                soonest = soonest ? std::min(*soonest, seconds) : seconds;
            }
    return soonest;
}
