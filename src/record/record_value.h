#pragma once

#include <optional>
#include <string>

#include "record/record_file.h"

namespace zobrik {

// The record to store after a game: the greater of the stored record and the score, as plain
// decimal digits. The record text is read as a decimal integer with an optional sign and white
// space around it; a text that is no such number counts as no record. The comparison is made on
// the digits, so a record of any length is kept. Gives nothing when the number runs on past what
// was read of the line: it is larger than any score, and the file already holds it.
std::optional<std::string> new_record(const RecordText& record, int score);

}  // namespace zobrik
