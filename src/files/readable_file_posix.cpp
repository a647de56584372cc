#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "files/readable_file.h"
#include "files/regular_file_posix.h"

namespace zobrik {

ReadableFile::ReadableFile(const std::filesystem::path& path) : path_(path) {
    RegularFile file = open_regular_file(path, O_RDONLY);
    handle_ = file.handle;
    missing_ = file.error == ENOENT;
    error_ = std::move(file.why);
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
        const int error = errno;  // before anything that allocates, which may set it
        error_ = path_.string() + ": " + std::strerror(error);
        return std::nullopt;
    }
    return static_cast<std::size_t>(size);
}

}  // namespace zobrik
