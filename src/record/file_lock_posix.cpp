#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "record/file_kind_posix.h"
#include "record/file_lock.h"

namespace zobrik {

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& path,
                                          std::chrono::milliseconds patience, std::string& why) {
    // Opened for reading only: a lock needs no writing, so a lock file that is a link to some
    // other file cannot change it. A symbolic link is refused outright.
    const int handle =
        ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (handle < 0) {
        why = path.string() + (errno == ELOOP ? " is a symbolic link, not a file"
                                              : ": " + std::string(std::strerror(errno)));
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        why = not_a_file(path.string(), status.st_mode);
        ::close(handle);
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            why = path.string() + ": " + std::strerror(errno);
            ::close(handle);
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            why = path.string() + ": another game has held the lock for " +
                  std::to_string(patience.count()) + " ms";
            ::close(handle);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return FileLock(handle);
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

FileLock::~FileLock() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));  // which releases the lock
    }
}

}  // namespace zobrik
