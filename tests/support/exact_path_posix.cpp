#include "support/exact_path.h"

namespace zobrik::testing {

std::filesystem::path exact_path(const std::filesystem::path& path) {
    return path;
}

}  // namespace zobrik::testing
