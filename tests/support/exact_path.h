#pragma once

#include <filesystem>
#include <vector>

namespace zobrik::testing {

// The path as the file system names it, with nothing changed on the way: on Windows the absolute
// path in its \\?\ form, which keeps a trailing dot or space that the ordinary form drops.
std::filesystem::path exact_path(const std::filesystem::path& path);

// The entries of a folder given by its exact path, by their exact paths; none where it cannot be
// listed. (libstdc++'s own listing on Windows loses the exact form and fails on such a folder.)
std::vector<std::filesystem::path> exact_listing(const std::filesystem::path& folder);

}  // namespace zobrik::testing
