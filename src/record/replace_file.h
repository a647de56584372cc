#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zobrik {

// Replaces the file's whole content so that, whatever happens mid-way (a crash, a kill, a power
// loss), it holds either all of the old content or all of the new. The new content goes into a
// temporary file beside it with a name of its own, created new (so no link can be written
// through), flushed to the disk and renamed over the file. On failure the file stays as it was,
// the temporary file is removed, and `why` names the file at fault and the reason. The caller
// keeps other writers out for the while and makes the rename durable (see StoreTurn).
bool replace_file(const std::filesystem::path& path, std::string_view content, std::string& why);

// A new name for a temporary file of `path`, in its folder: the file's name, ".tmp." and eight
// random letters and digits (of one case: Windows' names ignore it). The caller creates it only if
// nothing of that name is there, and tries another name if something is.
std::filesystem::path temporary_name(const std::filesystem::path& path);

// Whether `name` is one that replace_file gives a temporary file of `path` (or that earlier
// versions gave it: the file's name and ".tmp").
bool is_temporary_name(const std::filesystem::path& path, const std::string& name);

// Removes the temporary files that a replacement stopped mid-way (a killed game) left beside
// `path`. Only call it while no replacement of the file can be under way.
void remove_leftover_temporaries(const std::filesystem::path& path);

}  // namespace zobrik
