// The headless mode's line protocol: reads one command a line and answers each
// with exactly one line of JSON, so a test or a person can play without a
// window. Pointer commands go through the engine's input queue and the input
// router, as real touches do; time moves only when a command runs frames.
// The game plugs in its state report and the render back end its screenshots.
//
//   advance SECONDS             run 60 Hz frames        {"ok":true,"time":T}
//   tap NAME | tap_at X Y       press and release       {"ok":true,"object":NAME|null,"time":T}
//   drag NAME NAME | drag_at X1 Y1 X2 Y2                {"ok":true,"from":…,"to":…,"time":T}
//   state                       the game's report       {"ok":true,"state":{…}}
//   find NAME                   {"ok":true,"name":…,"active":B,"rect":{x,y,width,height}|null,"labels":[…]}
//   pref KEY                    {"ok":true,"key":K,"value":V|null}
//   clock advance SECONDS | clock set ISO8601           {"ok":true,"utc":…,"local":…}
//   pause | resume              {"ok":true,"paused":B}
//   screenshot FILE.png         {"ok":true,"file":F}
//   resize WxH                  the window or the device turned {"ok":true,"width":W,"height":H}
//   pointer touch|mouse         how the player plays: a touch screen (phone, tablet) or a mouse
//                                                       {"ok":true,"pointer":"touch"}
//   quit                        saves the preferences   {"ok":true}
// and the commands the game adds (addCommand).
// Failures answer {"ok":false,"error":"…"} and the session goes on: no line
// ends the process but quit (or the end of input). Names with spaces are
// written in double quotes; bytes that are not UTF-8 come back as U+FFFD.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vec.h"

namespace engine {

class Engine;
class GameObject;

class HeadlessDriver {
public:
    // The game's state as a JSON object.
    using StateCallback = std::function<nlohmann::json()>;
    // Draws the current frame off-screen into a PNG file; an error text on failure.
    using ScreenshotCallback = std::function<std::optional<std::string>(const std::string& file)>;

    // Frames a drag spends moving from its press to its release.
    static constexpr int DRAG_MOVE_FRAMES = 10;
    // The longest single advance, so a typing slip cannot run for hours of frames.
    static constexpr double MAX_ADVANCE_SECONDS = 24 * 3600.0;
    // The longest command line read; a longer one is answered with an error
    // and skipped unread, so one stray line cannot take the memory.
    static constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;

    // Puts the engine on its fixed 60 Hz clock and, unless a test already set
    // it, stands the wall clock at the system's time, moving with game time.
    explicit HeadlessDriver(Engine& engine);

    // A command the game adds (its words after the command's name in, one JSON object out).
    using CommandCallback = std::function<nlohmann::json(const std::vector<std::string>& args)>;

    void setStateCallback(StateCallback callback) { state_ = std::move(callback); }
    void addCommand(std::string name, CommandCallback callback) { commands_.emplace_back(std::move(name), std::move(callback)); }
    void setScreenshotCallback(ScreenshotCallback callback) { screenshot_ = std::move(callback); }

    // Answers one command line.
    nlohmann::json execute(std::string_view line);
    // The answer to one command line as the line of text written back (without
    // its line break): always valid JSON, whatever the line or the game holds.
    std::string answer(std::string_view line);
    // Answers every line of `in` on `out` until "quit" or the end of input;
    // blank lines are skipped. Returns the process's exit code.
    int run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }

    // Splits a command line into words; double quotes keep spaces in a word.
    // None for an unterminated quote.
    static std::optional<std::vector<std::string>> split(std::string_view line);

private:
    using Args = std::vector<std::string>;

    nlohmann::json advance(const Args& args);
    nlohmann::json tap(const Args& args);
    nlohmann::json tapAt(const Args& args);
    nlohmann::json drag(const Args& args);
    nlohmann::json dragAt(const Args& args);
    nlohmann::json state(const Args& args);
    nlohmann::json find(const Args& args);
    nlohmann::json pref(const Args& args);
    nlohmann::json clock(const Args& args);
    nlohmann::json pause(const Args& args, bool paused);
    nlohmann::json screenshot(const Args& args);
    nlohmann::json resize(const Args& args);
    nlohmann::json pointer(const Args& args);
    nlohmann::json quit(const Args& args);

    // Where a tap on the named object lands, or the error to answer.
    std::optional<Vec2> tapPointOf(const std::string& name, std::string& error) const;
    nlohmann::json tapAtPoint(Vec2 point);
    nlohmann::json dragBetween(Vec2 from, Vec2 to);
    // The name of the object a tap at this point would reach, or null.
    nlohmann::json receiverAt(Vec2 point) const;
    nlohmann::json clockAnswer() const;

    Engine& engine_;
    StateCallback state_;
    ScreenshotCallback screenshot_;
    std::vector<std::pair<std::string, CommandCallback>> commands_;
    bool quit_ = false;
};

}  // namespace engine
