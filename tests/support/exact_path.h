#pragma once

#include <filesystem>

namespace zobrik::testing {

// The path as the file system names it, with nothing changed on the way: on Windows the absolute
// path in its \\?\ form, which keeps a trailing dot or space that the ordinary form drops.
std::filesystem::path exact_path(const std::filesystem::path& path);

}  // namespace zobrik::testing
