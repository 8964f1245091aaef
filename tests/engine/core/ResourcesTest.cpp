/*
 * Checks how a resource path becomes the text of a file below the data root, which paths are
 * refused and how large a file may be. The fixture fills a folder of its own for each test and
 * then points Resources at it. The root is set through a static call, so it would outlast the
 * fixture if the destructor did not clear it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Log.h"
#include "engine/core/Resources.h"

using engine::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        // The test's name is part of the folder's name, so the tests of one run do not share
        // files.
        root_ = std::filesystem::temp_directory_path() /
                ("resources-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "sub");
        write("knobs.json", "{\"a\":1}");
        write("specials.txt", "text");
        write("sub/plain", "bare");
        write("both.json", "json wins");
        write("both.txt", "txt");
        Resources::setDataRoot(root_);
    }
    ~ResourcesTest() override {
        Resources::setDataRoot({});
        std::filesystem::remove_all(root_);
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
    std::filesystem::path root_;
};

TEST_F(ResourcesTest, PathsResolveWithTheirEndings) {
    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    // The leading "data/" may be left out, and a path without an ending finds the .json file, the
    // .txt file or the bare name. Where both endings exist, as for "both", the .json file wins.
    for (const Case& c : {Case{"data/knobs", "{\"a\":1}"}, Case{"knobs", "{\"a\":1}"}, Case{"data/specials", "text"},
                          Case{"sub/plain", "bare"}, Case{"both", "json wins"}, Case{"missing", std::nullopt}}) {
        EXPECT_EQ(Resources::loadText(c.path), c.text) << c.path;
    }
}

TEST_F(ResourcesTest, PathsThatLeaveTheDataFolderAreRefused) {
    base::LogCapture log;
    // "sub/../knobs" would end up inside the folder again, yet it is refused like the paths that
    // leave it.
    for (const char* path : {"../secret", "data/../../etc/passwd", "/etc/passwd", "sub/../knobs", "", "a\\b"}) {
        EXPECT_EQ(Resources::loadText(path), std::nullopt) << path;
        EXPECT_FALSE(Resources::isSafePath(path)) << path;
    }
    EXPECT_TRUE(log.containsSubstring("refused"));
}

TEST_F(ResourcesTest, ADocumentPastTheBoundIsNotReadAndTheLogNamesItsSize) {
    struct Case {
        std::uintmax_t bytes;
        bool read;
    };
    for (const Case c : {Case{Resources::MAX_TEXT_BYTES, true}, Case{Resources::MAX_TEXT_BYTES + 1, false}}) {
        // The comma operator makes write create and close the empty file before resize_file grows
        // it to the size under test.
        std::filesystem::resize_file((write("huge.json", ""), root_ / "huge.json"), c.bytes);
        base::LogCapture log;
        const std::optional<std::string> text = Resources::loadText("huge");
        EXPECT_EQ(text.has_value(), c.read) << c.bytes;
        EXPECT_EQ(log.containsSubstring(std::to_string(c.bytes) + " bytes"), !c.read) << c.bytes;
    }
}

}  // namespace
