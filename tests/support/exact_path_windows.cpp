#include "support/exact_path.h"

namespace zobrik::testing {

std::filesystem::path exact_path(const std::filesystem::path& path) {
    const std::wstring prefix = L"\\\\?\\";
    if (path.native().starts_with(prefix)) {
        return path;
    }
    return prefix + std::filesystem::absolute(path).make_preferred().native();
}

}  // namespace zobrik::testing
