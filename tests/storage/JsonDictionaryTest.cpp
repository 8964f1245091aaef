/*
 * Checks how a JSON object is read through typed getters that never fail outright: a missing key
 * gives the default silently, while a value of the wrong kind gives the default and logs an error.
 * Tables of documents cover the number and boolean conversions, and single tests cover texts,
 * lists, nested objects, key order and times. Nested views share one document with their parent,
 * so writes through one are seen by the other.
 */
#include "storage/JsonDictionary.h"

#include <gtest/gtest.h>

#include "base/Log.h"

namespace halvorn::storage {
namespace {

JsonDictionary view(const char* text) { return JsonDictionary(Json::parse(text)); }

// One row per stored value: what getInt / getFloat answer with the defaults 7
// and 0.5, and the error kind logged (empty when nothing is logged).
struct NumberCase {
    // The stored value is always under the key "x". An empty error text means that the read must
    // log nothing.
    const char* document;
    int expectedInt;
    const char* intError;
    float expectedFloat;
    const char* floatError;
};

// Makes a failing case print its document instead of raw bytes.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.document; }

class NumberConversion : public ::testing::TestWithParam<NumberCase> {};

// Reads the same value as an int and as a float. Each read has its own capture, so the lines of
// the first cannot be counted for the second. A failure logs exactly two lines: the property, then
// the kind of error.
TEST_P(NumberConversion, FallsBackAndLogsTwoLinesOnlyWhenAValueFailsToConvert) {
    const NumberCase& c = GetParam();
    const JsonDictionary dictionary = view(c.document);
    {
        base::LogCapture log;
        EXPECT_EQ(dictionary.getInt("x", 7), c.expectedInt);
        if (*c.intError == '\0') {
            EXPECT_TRUE(log.lines().empty());
        } else {
            ASSERT_EQ(log.lines().size(), 2u);
            EXPECT_EQ(log.lines()[0].text, "Error trying to get property x");
            EXPECT_EQ(log.lines()[1].text, c.intError);
        }
    }
    {
        base::LogCapture log;
        EXPECT_FLOAT_EQ(dictionary.getFloat("x", 0.5f), c.expectedFloat);
        if (*c.floatError == '\0') {
            EXPECT_TRUE(log.lines().empty());
        } else {
            ASSERT_EQ(log.lines().size(), 2u);
            EXPECT_EQ(log.lines()[0].text, "Error trying to get property x");
            EXPECT_EQ(log.lines()[1].text, c.floatError);
        }
    }
}

// Texts are read as numbers, with spaces and a sign allowed. 2.5 fails as an int but not as a
// float. 2147483648 is one past the largest int and overflows, while its negative still fits; it
// is written as -2147483647 - 1 because the positive literal is no int. 1e39 is beyond the float
// range.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberConversion,
    ::testing::Values(NumberCase{R"({})", 7, "", 0.5f, ""},
                      NumberCase{R"({"x": 12})", 12, "", 12.f, ""},
                      NumberCase{R"({"x": "12"})", 12, "", 12.f, ""},
                      NumberCase{R"({"x": " -3 "})", -3, "", -3.f, ""},
                      NumberCase{R"({"x": "+4"})", 4, "", 4.f, ""},
                      NumberCase{R"({"x": "abc"})", 7, "FormatError", 0.5f, "FormatError"},
                      NumberCase{R"({"x": ""})", 7, "FormatError", 0.5f, "FormatError"},
                      NumberCase{R"({"x": 2.5})", 7, "FormatError", 2.5f, ""},
                      NumberCase{R"({"x": "1.25"})", 7, "FormatError", 1.25f, ""},
                      NumberCase{R"({"x": 2147483648})", 7, "OverflowError", 2147483648.f, ""},
                      NumberCase{R"({"x": -2147483648})", -2147483647 - 1, "", -2147483648.f, ""},
                      NumberCase{R"({"x": 1e39})", 7, "FormatError", 0.5f, "OverflowError"},
                      NumberCase{R"({"x": "nan"})", 7, "FormatError", 0.5f, "FormatError"},
                      NumberCase{R"({"x": null})", 7, "NullValueError", 0.5f, "NullValueError"},
                      NumberCase{R"({"x": true})", 7, "FormatError", 0.5f, "FormatError"},
                      NumberCase{R"({"x": [1]})", 7, "InvalidCastError", 0.5f, "InvalidCastError"},
                      NumberCase{R"({"x": {"y": 1}})", 7, "InvalidCastError", 0.5f, "InvalidCastError"}));

struct BoolCase {
    const char* document;
    bool expected;
    bool logs;
};

void PrintTo(const BoolCase& c, std::ostream* out) { *out << c.document; }

class BoolConversion : public ::testing::TestWithParam<BoolCase> {};

// A missing key and an unreadable value both answer false, so the log is the only thing that tells
// them apart.
TEST_P(BoolConversion, ReadsBooleansTextsAndNumbers) {
    const BoolCase& c = GetParam();
    base::LogCapture log;
    EXPECT_EQ(view(c.document).getBool("x"), c.expected);
    EXPECT_EQ(log.containsSubstring("Error trying to get property x"), c.logs);
}

// Non-zero numbers are true, and the words true and false are accepted in either case. "yes", null
// and an object cannot be converted, so they log.
INSTANTIATE_TEST_SUITE_P(Values, BoolConversion,
                         ::testing::Values(BoolCase{R"({})", false, false}, BoolCase{R"({"x": true})", true, false},
                                           BoolCase{R"({"x": false})", false, false},
                                           BoolCase{R"({"x": "TRUE"})", true, false},
                                           BoolCase{R"({"x": "False"})", false, false},
                                           BoolCase{R"({"x": 2})", true, false}, BoolCase{R"({"x": 0})", false, false},
                                           BoolCase{R"({"x": 0.0})", false, false},
                                           BoolCase{R"({"x": "yes"})", false, true},
                                           BoolCase{R"({"x": null})", false, true},
                                           BoolCase{R"({"x": {}})", false, true}));

TEST(JsonDictionary, GetStringGivesTheTextFormOfScalarsAndTheDefaultForNull) {
    const JsonDictionary d = view(R"({"s": "hi", "i": 12, "f": 0.5, "b": true, "n": null, "o": {"a": 1}})");
    base::LogCapture log;
    EXPECT_EQ(d.getString("s", "-"), "hi");
    EXPECT_EQ(d.getString("i", "-"), "12");
    EXPECT_EQ(d.getString("f", "-"), "0.5");
    EXPECT_EQ(d.getString("b", "-"), "true");
    EXPECT_EQ(d.getString("o", "-"), R"({"a":1})");
    EXPECT_EQ(d.getString("missing", "-"), "-");
    // Checked before the null is read, so the two messages below can only come from "n".
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(d.getString("n", "-"), "-");
    EXPECT_TRUE(log.contains("Error trying to get property n"));
    EXPECT_TRUE(log.contains("NullValueError"));
}

TEST(JsonDictionary, ListAndDictionaryAnswerOnlyForTheirOwnKind) {
    const JsonDictionary d = view(R"({"list": [1, 2], "object": {"a": 1}})");
    ASSERT_TRUE(d.getList("list").has_value());
    EXPECT_EQ(d.getList("list")->size(), 2u);
    ASSERT_TRUE(d.getDictionary("object").has_value());
    EXPECT_EQ(d.getDictionary("object")->at("a"), 1);

    // The capture starts after the successful reads. Missing keys stay silent; only the wrong
    // kind, a list asked of an object or the reverse, logs an error.
    base::LogCapture log;
    EXPECT_FALSE(d.getList("missing").has_value());
    EXPECT_FALSE(d.getDictionary("missing").has_value());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(d.getList("object").has_value());
    EXPECT_FALSE(d.getDictionary("list").has_value());
    EXPECT_EQ(log.count("Error trying to get property object"), 1u);
    EXPECT_EQ(log.count("Error trying to get property list"), 1u);
}

TEST(JsonDictionary, AMissingOrWrongChildGivesAnEmptyViewWithDefaults) {
    const JsonDictionary d = view(R"({"n": 3})");
    // "missing" is absent and "n" holds a number. Both give a view that can be used like any
    // other, so callers can chain reads without checking each level.
    for (const char* key : {"missing", "n"}) {
        const JsonDictionary child = d.getJsonDictionary(key);
        EXPECT_TRUE(child.getKeys().empty());
        EXPECT_EQ(child.getInt("a", 9), 9);
        EXPECT_FALSE(child.getBool("a"));
        EXPECT_EQ(child.getString("a", "d"), "d");
        EXPECT_FALSE(child.getList("a").has_value());
    }
}

TEST(JsonDictionary, ChildViewsShareTheDocumentAndSurviveItsGrowth) {
    JsonDictionary root = view(R"({"a": {"x": 1}})");
    JsonDictionary child = root.getJsonDictionary("a");
    // Enough new entries to move the parent's storage; the child still reads its object.
    for (int i = 0; i < 64; ++i) {
        root.Add("k" + std::to_string(i), i);
    }
    // Written through the child and then found in the root, so the child works on the shared
    // document and not on a copy.
    child.Add("y", 2);
    EXPECT_EQ(child.getInt("x", 0), 1);
    EXPECT_EQ(root.getData()["a"]["y"], 2);
    // A null document pointer is accepted and reads as an object without keys.
    EXPECT_EQ(JsonDictionary(std::shared_ptr<Json>()).getKeys().size(), 0u);
}

// The keys come back in the order they were written, not sorted, and an added one goes last.
TEST(JsonDictionary, KeysKeepDocumentOrderAndAddNeverOverwrites) {
    JsonDictionary d = view(R"({"zeta": 1, "alpha": 2, "mid": 3})");
    d.Add("beta", 4);
    EXPECT_EQ(d.getKeys(), (std::vector<std::string>{"zeta", "alpha", "mid", "beta"}));

    base::LogCapture log;
    // Adding a key that exists keeps the old value 2 and logs a message.
    d.Add("alpha", 99);
    EXPECT_EQ(d.getInt("alpha", 0), 2);
    EXPECT_TRUE(log.containsSubstring("alpha is already present"));
}

TEST(JsonDictionary, AViewWhoseObjectWasRemovedReadsEmptyAndCanBeGivenNewData) {
    JsonDictionary root = view(R"({"a": {"x": 1}})");
    JsonDictionary child = root.getJsonDictionary("a");
    // Replacing the root's data removes the object the child was looking at. The child must then
    // read as empty, and giving it data makes it usable again.
    root.setData(Json::object());
    EXPECT_TRUE(child.getKeys().empty());
    child.setData(Json::parse(R"({"z": 5})"));
    EXPECT_EQ(child.getInt("z", 0), 5);
}

}  // namespace
}  // namespace halvorn::storage

namespace halvorn::storage {
namespace {

// 86400 seconds are one day, so the result is 2 January 1970. A missing key and a text that is no
// number both give the origin itself, so a caller cannot tell them from a stored 0.
TEST(JsonDictionary, EpochSecondsCountFromTheUnixOriginInUtc) {
    const JsonDictionary d = view(R"({"t": 86400, "bad": "soon"})");
    EXPECT_EQ(d.getEpochInUTC("t"), base::DateTime(1970, 1, 2, base::DateTimeKind::Utc));
    EXPECT_EQ(d.getEpochInUTC("t").kind(), base::DateTimeKind::Utc);
    EXPECT_EQ(d.getEpochInUTC("missing"), JsonDictionary::UnixTimeZero);
    EXPECT_EQ(d.getEpochInUTC("bad"), JsonDictionary::UnixTimeZero);
}

}  // namespace
}  // namespace halvorn::storage
