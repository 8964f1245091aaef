#include "engine/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string errorText(int error) { return std::strerror(error); }

// The process id a holder wrote into the lock file, or empty text.
std::string holderOf(int fd) {
    char text[32] = {};
    const ssize_t size = ::pread(fd, text, sizeof text - 1, 0);
    if (size <= 0) return {};
    std::string digits;
    for (ssize_t i = 0; i < size && text[i] >= '0' && text[i] <= '9'; ++i) digits += text[i];
    return digits;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : file_(folder / FILE_NAME) {
    // Never through a link: the file is truncated below, and a link could
    // point at the player's record.
    constexpr int FLAGS = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | FLAGS, 0644);
    bool writable = fd_ >= 0;
    // A read-only folder still locks through a lock file made earlier.
    if (fd_ < 0) fd_ = ::open(file_.c_str(), O_RDONLY | FLAGS);
    if (fd_ < 0) {
        error_ = "cannot open " + file_.string() + ": " + errorText(errno);
        return;
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        error_ = file_.string() + " is not a plain file";
        ::close(fd_);
        fd_ = -1;
        return;
    }

    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            state_ = State::HeldElsewhere;
            const std::string holder = holderOf(fd_);
            error_ = "another process" + (holder.empty() ? std::string() : " (" + holder + ")") + " holds " +
                     file_.string();
        } else {
            error_ = "cannot lock " + file_.string() + ": " + errorText(error);
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
    // The holder's process id, for the message a second copy prints. Only a
    // courtesy: the lock itself is what keeps the folder.
    if (writable && ::ftruncate(fd_, 0) == 0) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
    }
}

DataFolderLock::~DataFolderLock() {
    // Closing drops the lock. The file stays: removing it would let a process
    // that opened it just before lock a file no longer in the folder.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
