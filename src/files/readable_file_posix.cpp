#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_kind_posix.h"
#include "files/readable_file.h"

namespace zobrik {
ReadableFile::ReadableFile(const std::filesystem::path& path) : path_(path) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever. It
    // changes nothing for the regular file that is all we accept.
    const int handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        missing_ = errno == ENOENT;
        error_ = path.string() + ": " + std::strerror(errno);
        return;
    }
    struct stat status {};
    if (::fstat(handle, &status) != 0) {
        error_ = path.string() + ": " + std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        error_ = not_a_file(path.string(), status.st_mode);
    } else {
        handle_ = handle;
        return;
    }
    ::close(handle);
}

ReadableFile::~ReadableFile() {
    if (is_open()) {
        ::close(static_cast<int>(handle_));
    }
}

std::optional<std::size_t> ReadableFile::read_once(std::span<char> buffer) {
    ssize_t size = 0;
    do {
        size = ::read(static_cast<int>(handle_), buffer.data(), buffer.size());
    } while (size < 0 && errno == EINTR);
    if (size < 0) {
        error_ = path_.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return static_cast<std::size_t>(size);
}

}  // namespace zobrik
