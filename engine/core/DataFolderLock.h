// Keeps a data folder to one process: an exclusive lock on a lock file in the
// folder, held while the object lives. The system drops the lock when the
// process ends however it ends (a kill, a crash), so a stale lock never keeps
// the player out. Two copies on one folder would each save their own record
// over the other's, and a round one of them left in flight would be refunded
// onto the other's balance.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolderLock {
public:
    static constexpr std::string_view FILE_NAME = "baccarat.lock";

    enum class State {
        Held,           // this process plays the folder
        HeldElsewhere,  // another process holds the lock
        Failed,         // the lock file could not be opened or locked (see error())
    };

    // Tries once, without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // What went wrong when not held; for HeldElsewhere it names the holder's
    // process id when the lock file says it.
    const std::string& error() const { return error_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
    State state_ = State::Failed;
    std::string error_;
};

}  // namespace engine
