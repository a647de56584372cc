#pragma once

#include <filesystem>
#include <string>

namespace zobrik {

// Makes the rename of a replacement of `file` durable, once it is done. Gives false, with `why`
// naming the file and the reason, only where the replacement is then not kept.
bool flush_folder(const std::filesystem::path& file, std::string& why);

}  // namespace zobrik
