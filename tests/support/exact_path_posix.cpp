#include "support/exact_path.h"

namespace zobrik::testing {

std::filesystem::path exact_path(const std::filesystem::path& path) {
    return path;
}

std::vector<std::filesystem::path> exact_listing(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> listed;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        listed.push_back(entry->path());
    }
    return listed;
}

}  // namespace zobrik::testing
