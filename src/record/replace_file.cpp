#include "record/replace_file.h"

#include <random>
#include <system_error>

namespace zobrik {

std::filesystem::path temporary_name(const std::filesystem::path& path) {
    constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> letter(0, sizeof LETTERS - 2);
    std::filesystem::path temporary = path;
    temporary += ".tmp.";
    for (int i = 0; i < 8; ++i) {
        temporary += LETTERS[letter(entropy)];
    }
    return temporary;
}

bool is_temporary_name(const std::filesystem::path& path, const std::string& name) {
    const std::string temporary = path.filename().string() + ".tmp";
    // The plain name is what earlier versions of the game used.
    return name == temporary || name.starts_with(temporary + ".");
}

void remove_leftover_temporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Only regular files: what a replacement leaves. Removing a name never changes another
        // file that the name is a hard link to.
        if (is_temporary_name(path, entry.path().filename().string()) &&
            entry.symlink_status(error).type() == std::filesystem::file_type::regular) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace zobrik
