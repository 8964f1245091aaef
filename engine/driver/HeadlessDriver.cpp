/*
 * Drives an engine by text commands: each line read names a command with its arguments, and the
 * answer is one JSON value written on a line of its own. Control runs from the read loop through
 * the answer writer, which turns the result into text, to the dispatcher, which splits the line
 * and picks a handler. Handlers check their arguments first, then act on the engine, its input,
 * clocks, screen or the preferences. Pointer commands step the engine by whole frames, so game
 * code has run on the input before the answer is made. A quit flag shared by the loop and the quit
 * command ends the session.
 */
#include "engine/driver/HeadlessDriver.h"

#include "engine/driver/LayoutReport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <istream>
#include <ostream>
#include <variant>

#include "base/DateTime.h"
#include "base/Log.h"
#include "base/TimeSpan.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/UIInput.h"
#include "engine/toolkit/Widget.h"

namespace engine {

namespace {

using nlohmann::json;

// The refusal shape the handlers here share: ok is false and error holds a sentence for the
// caller.
json failure(std::string error) { return {{"ok", false}, {"error", std::move(error)}}; }

// A finite number written in full, or none.
std::optional<double> parseNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "1.5s" leaves ptr short of the
    // end and is refused. It also reads "inf" and "nan" as numbers, which the finite test keeps
    // out of the range checks and tick arithmetic.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Returns true when the count is wrong and then fills error. args[0] is the command itself, hence
// the one extra: "tap" alone has size 1 where 2 is needed and gives "tap takes 1 argument". args
// must not be empty.
bool wrongCount(const std::vector<std::string>& args, std::size_t expected, std::string& error) {
    if (args.size() == expected + 1) return false;
    error = args[0] + " takes " + std::to_string(expected) + (expected == 1 ? " argument" : " arguments");
    return true;
}

// Screen pixels to two decimals: float round-off would otherwise show as 99.99997.
double pixels(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

// A local time in the round-trip form with the clock's own offset, which may
// be a set one rather than the system zone's.
std::string localText(const WallClock& wall) {
    const base::DateTime local = wall.localNow();
    // While the clock is set it stands still between the two readings, so their difference is
    // exactly the offset. An offset of -210 minutes gives size 210, then 3 hours and 30 minutes,
    // written "-03:30".
    const std::int64_t offsetMinutes = (local.ticks() - wall.utcNow().ticks()) / base::TimeSpan::TICKS_PER_MINUTE;
    const std::int64_t size = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    // Holds a sign, two digits, a colon, two digits and the closing zero, seven bytes; the hours
    // are taken modulo 100 so that they cannot need a third digit.
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', static_cast<int>(size / 60 % 100),
                  static_cast<int>(size % 60));
    // The kind is cleared before formatting because the offset is appended by hand.
    return local.specifyKind(base::DateTimeKind::Unspecified).toRoundTripString() + suffix;
}

// No object becomes JSON null, which a caller can tell from an object whose name is empty.
json nameOrNull(const GameObject* object) { return object ? json(object->name()) : json(nullptr); }

}  // namespace

// A time set before the driver was made is kept; otherwise the clock is pinned to the present
// moment. From then on it moves with the game's unscaled time, so calendar timers and animation
// advance together.
HeadlessDriver::HeadlessDriver(Engine& engine) : engine_(engine) {
    engine_.clock().setMode(ClockMode::FixedStep);
    WallClock& wall = engine_.wallClock();
    if (!wall.isSet()) wall.set(base::DateTime::systemUtcNow());
    wall.setFollowsGameTime(true);
}

// A quote counts only at the start of a word and runs to the next quote, with no escapes: tap
// "Play Button" gives two words, and "" gives an empty one. Inside a word a quote is an ordinary
// character, and text right after a closing quote begins a new word. An unclosed quote yields no
// result at all.
std::optional<std::vector<std::string>> HeadlessDriver::split(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Spaces at the end of the line would otherwise add an empty last word.
        if (i == line.size()) break;
        std::string word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

namespace {

// TooLong is kept apart from End so that the caller can answer the oversized line and go on with
// the next.
enum class LineRead { Line, TooLong, End };

// One line of at most `limit` bytes; the rest of a longer one is read past and dropped.
LineRead readLine(std::istream& in, std::string& line, std::size_t limit) {
    line.clear();
    // Reading the buffer directly bypasses the stream's own bookkeeping, so the end of input has
    // to be recorded by hand below.
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    bool tooLong = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline is still delivered; the call after it finds no byte
            // and reports End.
            if (!any) return LineRead::End;
            break;
        }
        any = true;
        if (c == '\n') break;
        // Bytes past the limit are consumed but not stored, which bounds memory and leaves the
        // next call at the start of a line. With a limit of 4, "abcde" stores "abcd" and reports
        // TooLong. A carriage return counts towards the limit too.
        if (line.size() < limit)
            line += static_cast<char>(c);
        else
            tooLong = true;
    }
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        // The first byte decides the length. 80 to BF can only continue a sequence, C0 and C1
        // could only begin overlong forms, and F5 upwards would pass U+10FFFF, so those fall
        // through to the refusal.
        if (byte < 0x80) {
            ++i;
            continue;
        } else if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2, point = byte & 0x1F;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3, point = byte & 0x0F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4, point = byte & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, which also keeps the loop
        // below from reading past the end.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC starts as 2, becomes 82 hex and ends as
            // 20AC hex, the euro sign.
            point = (point << 6) | (next & 0x3F);
        }
        // Two-byte forms need no check, as C2 80 already gives 80 hex, the lowest point that needs
        // two bytes. E0 80 80 gives 0 and is refused as overlong; F4 90 80 80 gives 110000 hex and
        // is refused as too high.
        if ((length == 3 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) ||
            (length == 4 && (point < 0x10000 || point > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

// Writes without indentation, so that an answer stays on one line and the reader can pair lines
// with commands.
std::string HeadlessDriver::answer(std::string_view line) {
    try {
        // Texts that are not UTF-8 (a name typed with stray bytes, a stored
        // preference) are answered with U+FFFD in their place.
        return execute(line).dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (...) {
        // A fixed text, since building another JSON value could fail in the same way. Its keys
        // stand in the sorted order that the other answers have.
        return R"({"error":"the answer could not be written","ok":false})";
    }
}

// Each answer is flushed at once, because a caller on a pipe may wait for it before sending the
// next command. The quit flag is tested only between lines, so the answer to quit is still
// written.
int HeadlessDriver::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_) {
        const LineRead read = readLine(in, line, MAX_LINE_BYTES);
        if (read == LineRead::End) break;
        if (read == LineRead::TooLong) {
            out << failure("line longer than " + std::to_string(MAX_LINE_BYTES) + " bytes; it is ignored").dump()
                << '\n'
                << std::flush;
            continue;
        }
        // Input with Windows line ends leaves a carriage return, which is dropped before the blank
        // test.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines get no answer, so a caller must not wait for one.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        out << answer(line) << '\n' << std::flush;
    }
    if (!quit_) Prefs::save();  // the input ended without a quit: keep what was played
    return 0;
}

// Built-in names are compared first and exactly, so a command registered under one of them is not
// reached. What a handler throws is logged and becomes a failure answer, and the session goes on;
// whatever it changed before throwing stays changed.
json HeadlessDriver::execute(std::string_view line) {
    const auto words = split(line);
    if (!words) return failure("unterminated quote");
    if (words->empty()) return failure("empty command");
    const Args& args = *words;
    const std::string& command = args[0];
    try {
        if (command == "advance") return advance(args);
        if (command == "tap") return tap(args);
        if (command == "tap_at") return tapAt(args);
        if (command == "drag") return drag(args);
        if (command == "drag_at") return dragAt(args);
        if (command == "state") return state(args);
        if (command == "find") return find(args);
        if (command == "pref") return pref(args);
        if (command == "clock") return clock(args);
        if (command == "pause") return pause(args, true);
        if (command == "resume") return pause(args, false);
        if (command == "screenshot") return screenshot(args);
        if (command == "resize") return resize(args);
        if (command == "pointer") return pointer(args);
        if (command == "quit") return quit(args);
        for (const auto& [name, callback] : commands_)
            if (name == command) return callback(args);
    } catch (const std::exception& e) {
        base::Log::error("HeadlessDriver :: " + command + " failed: " + e.what());
        return failure(command + " failed: " + e.what());
    } catch (...) {
        base::Log::error("HeadlessDriver :: " + command + " failed");
        return failure(command + " failed");
    }
    return failure("unknown command: " + command);
}

json HeadlessDriver::advance(const Args& args) {
    std::string error;
    if (wrongCount(args, 1, error)) return failure(error);
    const auto seconds = parseNumber(args[1]);
    // Zero is allowed; the upper bound keeps one command from running the engine for an unlimited
    // time.
    if (!seconds || *seconds < 0 || *seconds > MAX_ADVANCE_SECONDS)
        return failure("advance takes seconds from 0 to " + std::to_string(static_cast<int>(MAX_ADVANCE_SECONDS)));
    engine_.advance(*seconds);
    return {{"ok", true}, {"time", engine_.clock().time()}};
}

// Finds where a tap would reach the named object. Each way to fail puts its own text in error,
// which callers read only when no point comes back.
std::optional<Vec2> HeadlessDriver::tapPointOf(const std::string& name, std::string& error) const {
    GameObject* object = engine_.findByName(name, true);
    if (!object) {
        error = "no object named " + name;
        return std::nullopt;
    }
    if (!object->activeInHierarchy()) {
        error = name + " is inactive";
        return std::nullopt;
    }
    const ui::UIInput* router = ui::UIInput::installed();
    if (!router) {
        error = "no input router";
        return std::nullopt;
    }
    const auto point = router->tapPoint(*object);
    if (!point) error = name + " has no enabled collider on screen";
    return point;
}

// Without an installed router this answers null instead of failing, so taps and drags by
// coordinates still go through.
json HeadlessDriver::receiverAt(Vec2 point) const {
    const ui::UIInput* router = ui::UIInput::installed();
    return nameOrNull(router ? router->hitTest(point.x, point.y) : nullptr);
}

json HeadlessDriver::tapAtPoint(Vec2 point) {
    // Asked before the press: what the press reaches may change what is on screen.
    json receiver = receiverAt(point);
    engine_.input().pointerDown(point.x, point.y);
    // A frame runs between press and release so that the game sees them as two separate events; a
    // second one lets it act on the release before the answer is given.
    engine_.frame();
    engine_.input().pointerUp(point.x, point.y);
    engine_.frame();
    return {{"ok", true}, {"object", std::move(receiver)}, {"time", engine_.clock().time()}};
}

json HeadlessDriver::dragBetween(Vec2 from, Vec2 to) {
    json pressed = receiverAt(from);
    engine_.input().pointerDown(from.x, from.y);
    engine_.frame();
    for (int i = 1; i <= DRAG_MOVE_FRAMES; ++i) {
        // Moves in equal steps that start after the press position and end exactly on the target,
        // where the factor is 1. Four steps from x 100 to 200 would visit 125, 150, 175 and 200.
        const Vec2 at = from + (to - from) * (static_cast<float>(i) / DRAG_MOVE_FRAMES);
        engine_.input().pointerMove(at.x, at.y);
        engine_.frame();
    }
    // Asked after the moves and before the release: the drag may have changed what lies under the
    // end point, and the release may change it again.
    json released = receiverAt(to);
    engine_.input().pointerUp(to.x, to.y);
    engine_.frame();
    return {{"ok", true}, {"from", std::move(pressed)}, {"to", std::move(released)}, {"time", engine_.clock().time()}};
}

json HeadlessDriver::tap(const Args& args) {
    std::string error;
    if (wrongCount(args, 1, error)) return failure(error);
    const auto point = tapPointOf(args[1], error);
    if (!point) return failure(error);
    return tapAtPoint(*point);
}

json HeadlessDriver::tapAt(const Args& args) {
    std::string error;
    if (wrongCount(args, 2, error)) return failure(error);
    const auto x = parseNumber(args[1]);
    const auto y = parseNumber(args[2]);
    // Coordinates are not checked against the screen size; a point where nothing is hit answers
    // with a null object.
    if (!x || !y) return failure("tap_at takes two numbers");
    return tapAtPoint({static_cast<float>(*x), static_cast<float>(*y)});
}

json HeadlessDriver::drag(const Args& args) {
    std::string error;
    if (wrongCount(args, 2, error)) return failure(error);
    const auto from = tapPointOf(args[1], error);
    if (!from) return failure(error);
    // Both points are worked out before the press, so the drag ends where the target stood at the
    // start, even if the target moves meanwhile.
    const auto to = tapPointOf(args[2], error);
    if (!to) return failure(error);
    return dragBetween(*from, *to);
}

json HeadlessDriver::dragAt(const Args& args) {
    std::string error;
    if (wrongCount(args, 4, error)) return failure(error);
    float v[4];
    for (int i = 0; i < 4; ++i) {
        // Shifted by one because args[0] is the command name.
        const auto n = parseNumber(args[i + 1]);
        if (!n) return failure("drag_at takes four numbers");
        v[i] = static_cast<float>(*n);
    }
    return dragBetween({v[0], v[1]}, {v[2], v[3]});
}

json HeadlessDriver::state(const Args& args) {
    std::string error;
    if (wrongCount(args, 0, error)) return failure(error);
    if (!state_) return failure("no game state registered");
    json report = state_();
    // The callback may return any JSON value, but callers are promised an object under "state", so
    // null, arrays and plain values are refused.
    if (!report.is_object()) return failure("the game state is not a JSON object");
    return {{"ok", true}, {"state", std::move(report)}};
}

json HeadlessDriver::find(const Args& args) {
    std::string error;
    if (wrongCount(args, 1, error)) return failure(error);
    const GameObject* object = engine_.findByName(args[1], true);
    if (!object) return failure("no object named " + args[1]);
    // Stays null when the object has no screen rectangle. Unlike a tap, this command also accepts
    // an inactive object and reports it with active false.
    json rect = nullptr;
    if (const auto r = screenRect(engine_, *object))
        rect = {{"x", pixels(r->xMin)}, {"y", pixels(r->yMin)}, {"width", pixels(r->width())}, {"height", pixels(r->height())}};
    json labels = json::array();
    for (const ui::Label* label : object->getComponentsInChildren<ui::Label>(true)) labels.push_back(label->text());
    return {{"ok", true},
            {"name", object->name()},
            {"active", object->activeInHierarchy()},
            {"rect", std::move(rect)},
            {"labels", std::move(labels)}};
}

json HeadlessDriver::pref(const Args& args) {
    std::string error;
    if (wrongCount(args, 1, error)) return failure(error);
    // A key that is not stored still answers ok, with a null value. A stored one keeps its own
    // type, so a number is not turned into text.
    json value = nullptr;
    if (const auto stored = Prefs::value(args[1]))
        std::visit([&value](const auto& v) { value = v; }, *stored);
    return {{"ok", true}, {"key", args[1]}, {"value", std::move(value)}};
}

json HeadlessDriver::clockAnswer() const {
    const WallClock& wall = engine_.wallClock();
    return {{"ok", true}, {"utc", wall.utcNow().toRoundTripString()}, {"local", localText(wall)}};
}

json HeadlessDriver::clock(const Args& args) {
    if (args.size() != 3 || (args[1] != "advance" && args[1] != "set"))
        return failure("clock takes \"advance SECONDS\" or \"set ISO8601\"");
    WallClock& wall = engine_.wallClock();
    if (args[1] == "advance") {
        const auto seconds = parseNumber(args[2]);
        if (!seconds) return failure("clock advance takes seconds");
        // Any number of seconds: the clock stops at the ends of the times the
        // game can be played at (or where it stands, when already past them).
        const std::int64_t now = wall.utcNowTicks();
        // The two spans bracket zero: how far back and how far ahead the clock may go. One day
        // after the earliest time, a request for two days back is cut to one. If the clock already
        // stands before that time, the difference is positive and becomes 0, so it cannot go back
        // further.
        const std::int64_t earliest = std::min<std::int64_t>(WallClock::EARLIEST_PLAYABLE_TICKS - now, 0);
        const std::int64_t latest = std::max<std::int64_t>(WallClock::LATEST_PLAYABLE_TICKS - now, 0);
        // Ticks are 100 ns, so 1.5 seconds becomes 15000000.
        const double wanted = std::round(*seconds * base::TimeSpan::TICKS_PER_SECOND);
        // The comparison is made in floating point before the cast, because converting a double
        // outside the 64-bit range is undefined. A product that overflows to infinity is caught
        // here as well and gives one of the ends.
        const std::int64_t span = wanted <= static_cast<double>(earliest) ? earliest
                                  : wanted >= static_cast<double>(latest) ? latest
                                                                          : static_cast<std::int64_t>(wanted);
        wall.advance(base::TimeSpan::fromTicks(span));
        return clockAnswer();
    }
    const auto time = base::DateTime::parse(args[2]);
    if (!time) return failure("clock set takes a date and time such as 2024-05-17T09:30:00Z");
    // The limits are UTC ticks, so the time is converted before it is compared.
    if (!WallClock::isPlayable(time->toUniversalTime()))
        return failure(std::string("clock set takes a time ") + WallClock::playableRangeText());
    wall.set(*time);
    return clockAnswer();
}

// Serves both pause and resume. The answer reads the state back from the engine instead of
// repeating the request.
json HeadlessDriver::pause(const Args& args, bool paused) {
    std::string error;
    if (wrongCount(args, 0, error)) return failure(error);
    engine_.setApplicationPaused(paused);
    return {{"ok", true}, {"paused", engine_.applicationPaused()}};
}

json HeadlessDriver::screenshot(const Args& args) {
    std::string error;
    if (wrongCount(args, 1, error)) return failure(error);
    const std::string& file = args[1];
    // Only picture files: a typing slip must not overwrite the preferences or a document.
    if (file.size() <= 4 || file.compare(file.size() - 4, 4, ".png") != 0)
        return failure("screenshot takes a file name ending in .png");
    // The answer shows names in UTF-8; a file written under another name
    // could never be found by what the answer says.
    if (!isUtf8(file)) return failure("screenshot takes a file name in UTF-8");
    // Checked after the file name, so a bad name is reported even where there is no renderer.
    if (!screenshot_) return failure("no renderer to take screenshots");
    // The callback returns an error text on failure and nothing on success, hence the inverted
    // look of the test.
    if (auto failed = screenshot_(file)) return failure("screenshot failed: " + *failed);
    return {{"ok", true}, {"file", file}};
}

json HeadlessDriver::resize(const Args& args) {
    std::string error;
    if (wrongCount(args, 1, error)) return failure(error);
    const std::string& size = args[1];
    const std::size_t x = size.find('x');
    int width = 0;
    int height = 0;
    // Succeeds only if the whole text is one number that fits an int. "1280x720" splits into 1280
    // and 720; "800x600x2" splits at the first x, and the rest, "600x2", is refused.
    const auto number = [](std::string_view text, int& value) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        return ec == std::errc() && end == text.data() + text.size();
    };
    // The missing x is tested first, since the substrings below rely on a real position.
    if (x == std::string::npos || !number(std::string_view(size).substr(0, x), width) ||
        !number(std::string_view(size).substr(x + 1), height) || width < 64 || height < 64 || width > 8192 ||
        height > 8192)
        return failure("resize takes WIDTHxHEIGHT in pixels, each from 64 to 8192");
    // As a window resize or a device turn: the screen tells its listeners at once.
    engine_.screen().setSize(width, height);
    engine_.requestRedraw();
    return {{"ok", true}, {"width", width}, {"height", height}};
}

json HeadlessDriver::pointer(const Args& args) {
    std::string error;
    if (wrongCount(args, 1, error)) return failure(error);
    if (args[1] != "touch" && args[1] != "mouse") return failure("pointer takes touch or mouse");
    // Set on the engine's device, so the choice lasts for later commands until it is changed.
    engine_.device().setTouchScreen(args[1] == "touch");
    engine_.requestRedraw();
    return {{"ok", true}, {"pointer", args[1]}};
}

json HeadlessDriver::quit(const Args& args) {
    std::string error;
    if (wrongCount(args, 0, error)) return failure(error);
    // Saved before the engine is told to quit. A failed save does not cancel the quit: the flag is
    // set either way and only the answer differs. The read loop sees the flag and does not save a
    // second time.
    const bool saved = Prefs::save();
    quit_ = true;
    engine_.quit();
    if (!saved) return failure("the preferences could not be saved");
    return {{"ok", true}};
}

}  // namespace engine
