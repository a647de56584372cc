#include <windows.h>

#include "support/exact_path.h"

namespace zobrik::testing {

std::filesystem::path exact_path(const std::filesystem::path& path) {
    const std::wstring prefix = L"\\\\?\\";
    if (path.native().starts_with(prefix)) {
        return path;
    }
    return prefix + std::filesystem::absolute(path).make_preferred().native();
}

std::vector<std::filesystem::path> exact_listing(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> listed;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return listed;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") {
            listed.push_back(folder / name);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return listed;
}

}  // namespace zobrik::testing
