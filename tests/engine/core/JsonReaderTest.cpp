/*
 * Checks the JSON reader against its nesting limit and against nlohmann's parser. One test feeds
 * it deep or broken text and compares the failure reported; the other feeds valid text and
 * compares value, key order and printed form. Both go through readOrdered() and read(), and two
 * helpers build the texts that are too long to write out.
 */
#include "engine/core/JsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::JsonReader;
using Failure = JsonReader::Failure;

// depth counts repeats of the strings, not levels: "[" twice gives [[1]], while a string that
// opens an array and an object adds two levels each time, so 50,000 repeats are 100,000 deep. An
// empty close leaves everything open.
std::string nested(int depth, const std::string& open, const std::string& close, const std::string& inside = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inside;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// An object of `count` members "k0", "k1", ... with `repeat` members given again at the end.
std::string manyKeys(int count, int repeat = 0) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    // Steps of 7 spread the repeats over the keys: with a count of 40 they hit k0, k7, k14 and so
    // on, then k2 at i = 6, since 42 % 40 is 2.
    for (int i = 0; i < repeat; ++i) text += ",\"k" + std::to_string(i * 7 % count) + "\":\"again\"";
    return text + "}";
}

TEST(JsonReader, NestingPastTheLimitIsMalformedWhateverFollows) {
    struct Case {
        const char* name;
        std::string text;
        Failure failure;
    };
    const int limit = JsonReader::MAX_DEPTH;
    const std::vector<Case> cases = {
        {"arrays at the limit", nested(limit, "[", "]"), Failure::None},
        {"objects at the limit", nested(limit, "{\"a\":", "}"), Failure::None},
        {"arrays one past the limit", nested(limit + 1, "[", "]"), Failure::TooDeep},
        {"objects one past the limit", nested(limit + 1, "{\"a\":", "}"), Failure::TooDeep},
        {"100,000 deep, then another key", "{\"a\":" + nested(100'000, "[", "]") + ",\"b\":1}", Failure::TooDeep},
        {"100,000 deep and never closed", nested(100'000, "{\"x\":[", ""), Failure::TooDeep},
        {"mixed, 100,000 deep", nested(50'000, "[{\"k\":", "}]"), Failure::TooDeep},
        {"cut short", "{\"a\": [1, 2", Failure::Syntax},
        {"a string that is not UTF-8", "{\"a\": \"\xff\"}", Failure::Syntax},
        {"empty", "", Failure::Syntax},
        {"trailing text", "{} {}", Failure::Syntax},
    };
    for (const Case& c : cases) {
        const auto ordered = JsonReader::readOrdered(c.text);
        EXPECT_EQ(ordered.failure, c.failure) << c.name;
        // A failed read leaves null. The check works because no text here is a bare null, which
        // would be read without failure.
        EXPECT_EQ(ordered.ok(), !ordered.value.is_null()) << c.name;
        EXPECT_EQ(JsonReader::read(c.text).failure, c.failure) << c.name;
    }
}

TEST(JsonReader, ReadsWhatNlohmannsReaderReadsInTheSameOrder) {
    const std::vector<std::string> texts = {
        R"({"b": 1, "a": {"z": [1, 2.5, "x", null, true], "y": {}}, "c": []})",
        R"({"b": 1, "a": 2, "b": 3})",         // a key given twice keeps its first place and its last value
        R"({"o": {"k": [1], "k": {"deep": 1}}})",  // the repeated key's old value is replaced whole
        R"([1, {"a": -9223372036854775808, "b": 18446744073709551615, "c": 1e308}])",
        R"("text")",
        manyKeys(40),
        manyKeys(40, 25),  // repeats past the size at which the reader indexes its keys
        manyKeys(15, 3),
    };
    for (const std::string& text : texts) {
        const auto ordered = JsonReader::readOrdered(text);
        ASSERT_TRUE(ordered.ok()) << text;
        EXPECT_EQ(ordered.value, nlohmann::ordered_json::parse(text)) << text;
        // 1 and 1.0 compare equal in nlohmann's library but print differently, so the text catches
        // a number read as the wrong type.
        EXPECT_EQ(ordered.value.dump(), nlohmann::ordered_json::parse(text).dump()) << text;
        EXPECT_EQ(JsonReader::read(text).value, nlohmann::json::parse(text)) << text;
    }
}

}  // namespace
