/*
 * Checks where the game keeps its data: an explicit override first, then XDG_DATA_HOME, then a
 * folder under HOME. Asking for the persistent path also creates the folder. The override and the
 * environment belong to the whole process, so the fixture and the scoped helpers put them back
 * after use.
 */
#include "engine/core/DataPaths.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/Log.h"
#include "engine/core/PrefsTestSupport.h"

using engine::DataPaths;
using prefs_test::ScopedEnv;
using prefs_test::TempDir;

namespace {

// Keeps the process-wide override as it was before the test.
class DataPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = DataPaths::persistentDataPathOverride();
        // An empty path means no override, so each test starts from the default.
        DataPaths::setPersistentDataPath("");
    }
    void TearDown() override { DataPaths::setPersistentDataPath(previous_); }

private:
    std::string previous_;
};

TEST_F(DataPathsTest, DefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/data/xdg", "/data/xdg/baccarat"},
        {"/data/xdg/", "/data/xdg/baccarat"},
        {"relative/xdg", "/home/player/.local/share/baccarat"},  // relative values are ignored
        {"", "/home/player/.local/share/baccarat"},
        {std::nullopt, "/home/player/.local/share/baccarat"},
    };
    // Fixed so that the fallback cases do not depend on who runs the test.
    ScopedEnv home("HOME", "/home/player");
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataPaths::defaultPersistentDataPath(), c.expected) << c.xdg.value_or("<unset>");
    }
}

TEST_F(DataPathsTest, PersistentPathIsCreatedOnDemandAndOverridable) {
    TempDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", dir.path().string());
    const auto defaultPath = dir.path() / "baccarat";
    // The folder must not exist yet, or the check after the call would not show that asking for
    // the path creates it.
    EXPECT_FALSE(std::filesystem::exists(defaultPath));
    EXPECT_EQ(DataPaths::persistentDataPath(), defaultPath.string());
    EXPECT_TRUE(std::filesystem::is_directory(defaultPath));

    const auto chosen = dir.path() / "chosen" / "deeper";
    // Two missing levels and a trailing slash: both folders must be created and the slash dropped.
    DataPaths::setPersistentDataPath(chosen.string() + "/");
    EXPECT_EQ(DataPaths::persistentDataPath(), chosen.string());
    EXPECT_TRUE(std::filesystem::is_directory(chosen));

    DataPaths::setPersistentDataPath("");
    EXPECT_EQ(DataPaths::persistentDataPath(), defaultPath.string());
}

TEST_F(DataPathsTest, RelativeOverrideIsFixedAgainstTheWorkingDirectoryOfTheCall) {
    TempDir dir;
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    DataPaths::setPersistentDataPath("saves/./here");
    // Restored before the path is asked for, so the result can lie under the temporary folder only
    // if the override was made absolute when it was set.
    std::filesystem::current_path(before);
    EXPECT_EQ(DataPaths::persistentDataPath(), (dir.path() / "saves" / "here").string());
}

TEST_F(DataPathsTest, FolderThatCannotBeCreatedIsLogged) {
    TempDir dir;
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's rights.
    prefs_test::writeBytes(dir.path() / "file", "x");
    DataPaths::setPersistentDataPath((dir.path() / "file" / "sub").string());
    base::LogCapture log;
    // The path is returned even though the folder could not be made; the log line is the only sign
    // of the failure.
    EXPECT_EQ(DataPaths::persistentDataPath(), (dir.path() / "file" / "sub").string());
    EXPECT_TRUE(log.containsSubstring("cannot create the persistent data folder"));
}

}  // namespace
