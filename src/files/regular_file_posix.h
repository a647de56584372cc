#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace zobrik {

// What a path names, for a message such as "record is a FIFO, not a file".
inline std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a regular file";
}

inline std::string not_a_file(const std::string& path, mode_t mode) {
    const std::string kind = kind_of(mode);
    return path + (kind.starts_with("a ") ? " is " + kind + ", not a file" : " is " + kind);
}

// A file opened only if it is a regular one: its descriptor, or -1 with the open's error (0 when
// the path opened but names something else) and a message naming the path and the reason.
struct RegularFile {
    int handle = -1;
    int error = 0;
    std::string why;
};

// Opens the path with these flags, never blocking: O_NONBLOCK, since opening a FIFO would wait
// for a writer for ever (it changes nothing for a regular file). With O_NOFOLLOW, a symbolic link
// is refused as one.
inline RegularFile open_regular_file(const std::filesystem::path& path, int flags,
                                     mode_t mode = 0) {
    const int handle = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (handle < 0) {
        const int error = errno;
        const bool link = error == ELOOP && (flags & O_NOFOLLOW) != 0;
        return {-1, error,
                path.string() + (link ? " is a symbolic link, not a file"
                                      : ": " + std::string(std::strerror(error)))};
    }
    struct stat status {};
    if (::fstat(handle, &status) != 0) {
        const int error = errno;
        ::close(handle);
        return {-1, error, path.string() + ": " + std::strerror(error)};
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(handle);
        return {-1, 0, not_a_file(path.string(), status.st_mode)};
    }
    return {handle, 0, {}};
}

}  // namespace zobrik
