#include <windows.h>

#include <thread>
#include <utility>

#include "record/file_lock.h"
#include "record/system_error_windows.h"

namespace zobrik {
namespace {

HANDLE as_handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& path,
                                          std::chrono::milliseconds patience, std::string& why) {
    // Opened for reading only, and the lock file itself rather than what a link in its place
    // points to: a lock needs no writing.
    const HANDLE handle = CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        why = path.string() + ": " + system_error_text(GetLastError());
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        OVERLAPPED whole_file{};
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                       MAXDWORD, &whole_file)) {
            return FileLock(reinterpret_cast<std::intptr_t>(handle));
        }
        const DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline) {
            why = path.string() + ": " +
                  (error == ERROR_LOCK_VIOLATION ? "another game has held the lock for " +
                                                       std::to_string(patience.count()) + " ms"
                                                 : system_error_text(error));
            CloseHandle(handle);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

FileLock::~FileLock() {
    if (handle_ != -1) {
        CloseHandle(as_handle(handle_));  // which releases the lock
    }
}

}  // namespace zobrik
