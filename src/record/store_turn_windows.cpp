#include <windows.h>

#include <utility>

#include "files/system_error_windows.h"
#include "record/store_turn.h"

namespace zobrik {
namespace {

HANDLE as_handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

std::optional<StoreTurn> StoreTurn::wait(const std::filesystem::path& record, std::string& why) {
    const std::filesystem::path path = lock_path(record);
    // Opened for reading only, and the lock file itself rather than what a link in its place
    // points to: a lock needs no writing.
    const HANDLE handle = CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        why = path.string() + ": " + system_error_text(GetLastError());
        return std::nullopt;
    }
    // Waits until the lock is granted; Windows grants waiting locks in the order asked.
    OVERLAPPED whole_file{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole_file)) {
        why = path.string() + ": " + system_error_text(GetLastError());
        CloseHandle(handle);
        return std::nullopt;
    }
    return StoreTurn(reinterpret_cast<std::intptr_t>(handle));
}

// The replacement was flushed and moved with write-through: it is durable already.
bool StoreTurn::commit(const std::filesystem::path& /*file*/, std::string& /*why*/) {
    return true;
}

StoreTurn::StoreTurn(StoreTurn&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

StoreTurn::~StoreTurn() {
    if (handle_ != -1) {
        CloseHandle(as_handle(handle_));  // which lets go of the lock
    }
}

}  // namespace zobrik
