#include "record/replace_file.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <system_error>

namespace zobrik {

namespace {

constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t TEMPORARY_LETTERS = 8;

}  // namespace

std::filesystem::path temporary_name(const std::filesystem::path& path) {
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> letter(0, LETTERS.size() - 1);
    std::filesystem::path temporary = path;
    temporary += ".tmp.";
    for (std::size_t i = 0; i < TEMPORARY_LETTERS; ++i) {
        temporary += LETTERS[letter(entropy)];
    }
    return temporary;
}

// Exactly the names the game gives: a player's own "record.tmp.old" is no temporary of ours.
bool is_temporary_name(const std::filesystem::path& path, const std::string& name) {
    const std::string temporary = path.filename().string() + ".tmp";
    if (name == temporary) {
        return true;  // what earlier versions of the game used
    }
    const std::string_view letters =
        std::string_view(name).substr(std::min(name.size(), temporary.size() + 1));
    return name.starts_with(temporary + ".") && letters.size() == TEMPORARY_LETTERS &&
           letters.find_first_not_of(LETTERS) == std::string_view::npos;
}

void remove_leftover_temporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Stepped with error codes: a folder that fails to list (on the store's thread) ends the
    // clearing, not the game.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // Only regular files: what a replacement leaves. Removing a name never changes another
        // file that the name is a hard link to.
        std::error_code status_error;
        if (is_temporary_name(path, entry->path().filename().string()) &&
            entry->symlink_status(status_error).type() == std::filesystem::file_type::regular) {
            std::filesystem::remove(entry->path(), status_error);
        }
    }
}

}  // namespace zobrik
