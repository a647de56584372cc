#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zobrik {

// The first line of the record file as the text it holds, its line end included. A byte-order
// mark is no part of it, and a file saved as UTF-16 (as some editors save "Unicode" text) is read
// as the characters it holds, in UTF-8.
struct RecordText {
    std::string line;
};

// The file is read in every frame, so only this much of it is read.
inline constexpr std::size_t RECORD_READ_LIMIT = 4096;

// The first line of the bytes read from the start of a record file.
RecordText first_line(std::string_view bytes);

// A reading of the record file: its text, or that it is missing, or why it cannot be read.
struct RecordReading {
    std::optional<RecordText> text;
    bool missing = false;
    std::string why;  // when there is no text
};

// One read of at most RECORD_READ_LIMIT bytes, without blocking on what is not a regular file.
RecordReading read_record_text(const std::filesystem::path& path);

}  // namespace zobrik
