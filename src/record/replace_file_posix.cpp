#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "record/replace_file.h"

namespace zobrik {
namespace {

// A temporary file of a name no other replacement uses, now or later. Created exclusively, so an
// existing entry of that name, link or not, is never used.
int create_temporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = temporary_name(path);
        const int handle =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (handle >= 0 || errno != EEXIST) {
            return handle;
        }
    }
    return -1;
}

bool write_all(int handle, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(handle, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool flush(int handle) {
    int result = 0;
    do {
        result = ::fsync(handle);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

std::string failure(const std::filesystem::path& file, int error) {
    return file.string() + ": " + std::strerror(error);
}

}  // namespace

bool replace_file(const std::filesystem::path& path, std::string_view content, std::string& why) {
    std::filesystem::path temporary;
    const int handle = create_temporary(path, temporary);
    if (handle < 0) {
        why = failure(temporary, errno);
        return false;
    }
    const bool written = write_all(handle, content) && flush(handle);
    const int write_error = errno;
    const bool closed = ::close(handle) == 0;
    const int close_error = errno;
    if (!written || !closed) {
        why = failure(temporary, written ? close_error : write_error);
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;  // before anything that allocates, which may set it
        why = "cannot rename " + temporary.string() + " over " + failure(path, error);
    } else {
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace zobrik
