#pragma once

#include <filesystem>

namespace zobrik {

// Where the record file is kept, made ready for use: in the working folder on a desktop; in the
// browser, in a folder that the browser keeps for the page across reloads and restarts, brought in
// from the browser's storage before the first frame. A stored folder that cannot be brought in is
// left to the first store to report.
std::filesystem::path prepare_record_place();

}  // namespace zobrik
