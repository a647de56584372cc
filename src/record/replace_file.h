#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zobrik {

// Replaces the file's whole content so that, whatever happens mid-way (a crash, a kill, a power
// loss), it holds either all of the old content or all of the new. The new content is written
// whole to a temporary file beside it, flushed to the disk and renamed over the file. On failure
// the file stays as it was, the temporary file is removed, and `why` says what went wrong.
bool replace_file(const std::filesystem::path& path, std::string_view content, std::string& why);

// The one temporary file a replacement uses: an interrupted write leaves at most this file, and
// the next replacement reuses it.
std::filesystem::path temporary_path(const std::filesystem::path& path);

}  // namespace zobrik
