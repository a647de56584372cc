#pragma once

#include <optional>
#include <string>

#include "record/record_file.h"
#include "render/screen.h"

namespace zobrik {

// The record text as it is shown: without its line end, with bytes that are not UTF-8 shown as
// replacement characters, and no longer than the side panel can hold.
std::string displayed_record(const RecordText& record);

// The caption "record:" and the record text of this frame; no record draws the caption alone.
void draw_record(Screen& screen, const std::optional<RecordText>& record);

}  // namespace zobrik
