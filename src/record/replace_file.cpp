#include "record/replace_file.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zobrik {

std::filesystem::path temporary_path(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

#ifdef _WIN32

namespace {

std::string last_error() {
    return "Windows error " + std::to_string(GetLastError());
}

}  // namespace

bool replace_file(const std::filesystem::path& path, std::string_view content, std::string& why) {
    const std::filesystem::path temporary = temporary_path(path);
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = last_error();
        return false;
    }
    DWORD written = 0;
    const bool wrote =
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
        written == content.size() && FlushFileBuffers(file);
    if (!wrote) {
        why = last_error();
    }
    CloseHandle(file);
    if (wrote && MoveFileExW(temporary.c_str(), path.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    if (wrote) {
        why = last_error();
    }
    DeleteFileW(temporary.c_str());
    return false;
}

#else

namespace {

bool write_all(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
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

int fsync_retrying(int fd) {
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Makes the rename itself durable. A file system that cannot sync a folder still has the new
// content in place, so this is no reason to report a failure.
void sync_folder(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync_retrying(fd);
        ::close(fd);
    }
}

}  // namespace

bool replace_file(const std::filesystem::path& path, std::string_view content, std::string& why) {
    const std::filesystem::path temporary = temporary_path(path);
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    const bool written = write_all(fd, content) && fsync_retrying(fd) == 0;
    const int write_errno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        why = std::strerror(written ? errno : write_errno);
        ::unlink(temporary.c_str());
        return false;
    }
    sync_folder(path);
    return true;
}

#endif

}  // namespace zobrik
