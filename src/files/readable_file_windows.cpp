#include <windows.h>

#include "files/readable_file.h"
#include "files/system_error_windows.h"

namespace zobrik {
namespace {

HANDLE as_handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

ReadableFile::ReadableFile(const std::filesystem::path& path) : path_(path) {
    // Wide names: the path as the system has it, whatever characters the folders hold.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(path.c_str());
        missing_ = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        error_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                     ? path.string() + " is a folder, not a file"
                     : path.string() + ": " + system_error_text(error);
        return;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        error_ = path.string() + " is a device, not a file";
        CloseHandle(handle);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
}

ReadableFile::~ReadableFile() {
    if (is_open()) {
        CloseHandle(as_handle(handle_));
    }
}

std::optional<std::size_t> ReadableFile::read_once(std::span<char> buffer) {
    DWORD size = 0;
    if (!ReadFile(as_handle(handle_), buffer.data(), static_cast<DWORD>(buffer.size()), &size,
                  nullptr)) {
        error_ = path_.string() + ": " + system_error_text(GetLastError());
        return std::nullopt;
    }
    return size;
}

}  // namespace zobrik
