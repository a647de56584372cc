#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zobrik {

// The file a store replaces: the record itself, or, where the record is a symbolic link that the
// player made to a file of theirs (a synced file, say), the file it links to, so that the link
// stays. A link is followed only where the link and the file it names both belong to the user the
// game runs as, and that file is a regular one: a link to nothing (its folder not mounted yet), to
// something else, or planted by or to another user is refused, with `why` saying so, and nothing
// is written. A missing record is stored as itself.
std::optional<std::filesystem::path> stored_file(const std::filesystem::path& record,
                                                 std::string& why);

}  // namespace zobrik
