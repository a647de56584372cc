#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zobrik {

// What a store after a game writes: the score as plain decimal digits when it beats the record,
// and nothing when the record is already at least the score. The record's line is read as a
// decimal integer with an optional sign and white space around it; a line that is no such number,
// or a negative one, counts as no record. A number too great for any score (too long to read, or
// running on past what was read of the line) is kept as it stands.
std::optional<std::string> new_record(std::string_view line, int score);

}  // namespace zobrik
