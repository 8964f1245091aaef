/*
 * Checks that one holder at a time can lock a data folder, that the lock goes when its holder lets
 * go or is killed, and that an unsuitable lock file is refused. Each attempt ends in a state that
 * tells a lock held elsewhere from a plain failure, with an error text.
 */
#include "engine/core/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/PrefsTestSupport.h"

using engine::DataFolderLock;

namespace {

TEST(DataFolderLockTest, OneHolderAtATimeAndTheNextOnceItLetsGo) {
    prefs_test::TempDir dir;
    auto first = std::make_unique<DataFolderLock>(dir.path());
    ASSERT_TRUE(first->held()) << first->error();
    // The second attempt comes from the same process and must still be refused, which classic
    // POSIX record locks would not do, as they belong to the process.
    const DataFolderLock second(dir.path());
    EXPECT_EQ(second.state(), DataFolderLock::State::HeldElsewhere);
    const std::string holder = "(" + std::to_string(::getpid()) + ")";
    EXPECT_NE(second.error().find(holder), std::string::npos) << second.error();
    first.reset();
    EXPECT_TRUE(DataFolderLock(dir.path()).held());
}

TEST(DataFolderLockTest, AKilledHoldersLockIsDroppedByTheSystem) {
    prefs_test::TempDir dir;
    // The child reports over this pipe once it has tried the lock, so the parent does not race it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        DataFolderLock lock(dir.path());
        const char byte = lock.held() ? 'y' : 'n';
        if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
        for (;;) ::pause();  // holds the lock until killed
    }
    ::close(ready[1]);
    // The parent has closed its own write end, so if the child dies early this read returns 0
    // instead of waiting forever.
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(byte, 'y');
    EXPECT_EQ(DataFolderLock(dir.path()).state(), DataFolderLock::State::HeldElsewhere);

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    // Waiting makes sure the child is gone and its descriptors are closed before the lock is tried
    // again.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(DataFolderLock(dir.path()).held());
}

TEST(DataFolderLockTest, ALockFileThatIsNoPlainFileIsNeitherFollowedNorTaken) {
    prefs_test::TempDir dir;
    const auto lockFile = dir.path() / DataFolderLock::FILE_NAME;
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& lockFile, const std::filesystem::path& target);
    };
    const Case cases[] = {
        {"a link to the record",
         [](const auto& lockFile, const auto& target) { std::filesystem::create_symlink(target, lockFile); }},
        {"a folder", [](const auto& lockFile, const auto&) { std::filesystem::create_directory(lockFile); }},
    };
    const auto record = dir.path() / "preferences.sqlite";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written afresh for each case; if the link were followed, writing to the lock file would
        // change these bytes.
        prefs_test::writeBytes(record, "the player's record");
        c.make(lockFile, record);
        const DataFolderLock lock(dir.path());
        EXPECT_EQ(lock.state(), DataFolderLock::State::Failed);
        EXPECT_FALSE(lock.error().empty());
        EXPECT_EQ(prefs_test::readBytes(record), "the player's record");
        // Removes the link itself, not its target, and frees the name for the next case.
        std::filesystem::remove(lockFile);
    }
    EXPECT_EQ(DataFolderLock(dir.path() / "no such folder").state(), DataFolderLock::State::Failed);
}

}  // namespace
