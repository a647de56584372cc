#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "render/screen.h"

namespace zobrik {

// The record's first line as it is shown: without its line end, and no longer than the side
// panel could ever hold. Bytes that are not UTF-8 are left to the font renderer, which draws
// them as replacement characters.
std::string_view displayed_record(std::string_view line);

// The record's first line as it is shown, if there is a record: worked out once a frame, for the
// panel and for its words.
std::optional<std::string_view> shown_record(const std::optional<std::string_view>& line);

// The caption "record:" and the record as shown this frame (see shown_record); without a record,
// or with an empty one, the caption stands alone.
void draw_record(Screen& screen, std::string_view record);

}  // namespace zobrik
