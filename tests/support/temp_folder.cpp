#include "support/temp_folder.h"

#include "support/exact_path.h"

namespace zobrik::testing {
namespace {

// Deeper than any test's folders go; a loop of folders (made through a junction) ends here.
constexpr int MOST_NESTED = 32;

void remove_entries(const std::filesystem::path& folder, int depth) {
    for (const std::filesystem::path& entry : exact_listing(folder)) {
        std::error_code ignored;
        if (depth < MOST_NESTED && std::filesystem::symlink_status(entry, ignored).type() ==
                                       std::filesystem::file_type::directory) {
            remove_entries(entry, depth + 1);
        }
        std::filesystem::remove(entry, ignored);
    }
}

}  // namespace

void remove_tree(const std::filesystem::path& folder) {
    const std::filesystem::path exact = exact_path(folder);
    remove_entries(exact, 0);
    std::error_code ignored;
    std::filesystem::remove(exact, ignored);
}

}  // namespace zobrik::testing
