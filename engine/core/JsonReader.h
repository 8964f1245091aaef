// Reads the game's JSON texts (shipped documents, settings, stored overrides)
// into nlohmann values. Objects keep the order of the text and are read in
// time linear in its size: ordered objects would otherwise find each new key
// by a walk over the keys before it. Nesting deeper than MAX_DEPTH makes a
// text malformed, since every later walk over a value (copying, writing,
// comparing) goes down it one call per level.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReader {
public:
    // Far deeper than any document of the game; far shallower than the stack.
    static constexpr int MAX_DEPTH = 64;

    enum class Failure {
        None = 0,
        Syntax = 1,   // not JSON
        TooDeep = 2,  // arrays and objects nested more than MAX_DEPTH levels
    };

    template <class Json>
    struct Result {
        Json value;  // null on failure
        Failure failure = Failure::None;
        bool ok() const { return failure == Failure::None; }
    };

    // A key given twice keeps its first place and its last value, as
    // nlohmann's own reader does.
    static Result<nlohmann::ordered_json> readOrdered(std::string_view text);
    static Result<nlohmann::json> read(std::string_view text);

    // "not JSON" or "nested deeper than 64 levels", for log lines.
    static std::string describe(Failure failure);
};

}  // namespace engine
