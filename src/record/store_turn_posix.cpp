#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "files/regular_file_posix.h"
#include "record/store_turn.h"

namespace zobrik {

std::optional<StoreTurn> StoreTurn::wait(const std::filesystem::path& record, std::string& why) {
    const std::filesystem::path path = lock_path(record);
    // Opened for reading only: a lock needs no writing, so a lock file that is a link to some
    // other file cannot change it. A symbolic link is refused outright.
    RegularFile file = open_regular_file(path, O_RDONLY | O_CREAT | O_NOFOLLOW, 0644);
    if (file.handle < 0) {
        why = std::move(file.why);
        return std::nullopt;
    }
    const int handle = file.handle;
    // The kernel wakes a waiter as soon as the lock is let go, so no game is left behind by
    // another that stores again and again.
    int locked = 0;
    do {
        locked = ::flock(handle, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;  // before anything that allocates, which may set it
        why = path.string() + ": " + std::strerror(error);
        ::close(handle);
        return std::nullopt;
    }
    return StoreTurn(handle);
}

// The rename is durable once the folder is flushed. A file system that cannot flush folders at
// all still has the new record in place, so that is no failure; any other error (EIO) means the
// rename may not survive a power loss.
bool StoreTurn::commit(const std::filesystem::path& file, std::string& why) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        return true;  // a folder that can be renamed in but not opened: nothing to flush it with
    }
    int flushed = 0;
    do {
        flushed = ::fsync(handle);
    } while (flushed != 0 && errno == EINTR);
    const int error = flushed != 0 ? errno : 0;
    ::close(handle);
    if (error == 0 || error == EINVAL || error == ENOTSUP || error == EROFS) {
        return true;
    }
    why = folder.string() + ": " + std::strerror(error);
    return false;
}

StoreTurn::StoreTurn(StoreTurn&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

StoreTurn::~StoreTurn() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));  // which lets go of the lock
    }
}

}  // namespace zobrik
