#pragma once

#include <filesystem>

namespace zobrik {

// Where the record file is kept, made ready for use: in the working folder on a desktop; in the
// browser, in a folder that the browser keeps for the page across reloads and restarts.
std::filesystem::path prepare_record_place();

}  // namespace zobrik
