#include <windows.h>

#include "files/system_error_windows.h"
#include "record/replace_file.h"

namespace zobrik {
namespace {

// A temporary file of a name no other replacement uses. Created only if nothing of that name is
// there, so an existing entry, link or not, is never used.
HANDLE create_temporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = temporary_name(path);
        const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return handle;
        }
    }
    return INVALID_HANDLE_VALUE;
}

bool write_all(HANDLE handle, std::string_view content) {
    while (!content.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, content.data(), static_cast<DWORD>(content.size()), &written,
                       nullptr)) {
            return false;
        }
        content.remove_prefix(written);
    }
    return true;
}

// Windows refuses to replace a file that a program has open without letting others delete it (an
// editor, a virus scanner, an older game); such a hold is brief, so the move is tried again for a
// while. Gives the error of the last try, or 0 once moved.
DWORD move_over(const std::filesystem::path& from, const std::filesystem::path& to) {
    DWORD error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return 0;
        }
        error = GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) {
            break;
        }
        Sleep(10);
    }
    return error;
}

std::string failure(const std::filesystem::path& file, DWORD error) {
    return file.string() + ": " + system_error_text(error);
}

}  // namespace

bool replace_file(const std::filesystem::path& path, std::string_view content, std::string& why) {
    std::filesystem::path temporary;
    const HANDLE handle = create_temporary(path, temporary);
    if (handle == INVALID_HANDLE_VALUE) {
        why = failure(temporary, GetLastError());
        return false;
    }
    // On the disk before it replaces the old: flushed, and the move written through.
    const bool written = write_all(handle, content) && FlushFileBuffers(handle);
    const DWORD write_error = GetLastError();
    CloseHandle(handle);
    const DWORD move_error = written ? move_over(temporary, path) : 0;
    if (!written) {
        why = failure(temporary, write_error);
    } else if (move_error != 0) {
        why = "cannot rename " + temporary.string() + " over " + failure(path, move_error);
    } else {
        return true;
    }
    DeleteFileW(temporary.c_str());
    return false;
}

}  // namespace zobrik
