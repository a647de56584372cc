#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace zobrik::testing {

// Removes the folder and everything in it, each entry tried once: what cannot be removed is left,
// never tried again and again (as libstdc++'s remove_all on Windows retries for ever an entry that
// its listing gives but that cannot then be found). Entries are named exactly as listed, so that a
// Windows name the system would otherwise change (one ending in a dot) is removed too.
void remove_tree(const std::filesystem::path& folder);

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
struct TempFolder {
    std::filesystem::path path;

    TempFolder() {
        std::random_device entropy;
        do {
            path = std::filesystem::temp_directory_path() /
                   ("zobrik-test-" + std::to_string(entropy()) + std::to_string(entropy()));
        } while (!std::filesystem::create_directory(path));
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        remove_tree(path);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path operator/(std::string_view name) const { return path / name; }
};

inline void write_file(const std::filesystem::path& file, std::string_view content) {
    std::ofstream(file, std::ios::binary) << content;
}

inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder.
inline std::set<std::string> entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace zobrik::testing
