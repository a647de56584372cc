#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace zobrik {

// The first line of the record file exactly as read, its line end included.
struct RecordText {
    std::string line;
    bool complete = true;  // false when the line goes on past what is read of it
};

// The record file and whether a failure to read it has been reported since the last good read,
// so that a lasting fault is reported once and not in every frame.
struct RecordFile {
    std::filesystem::path path;
    bool read_failure_reported = false;
};

// The file is read in every frame, so only this much of its first line is read.
inline constexpr std::size_t RECORD_READ_LIMIT = 4096;

// Every store holds an exclusive lock on this file beside the record, so that games sharing a
// folder store one after the other.
std::filesystem::path lock_path(const RecordFile& file);

// The record text of this frame. A missing file is created holding "0". A file that cannot be
// read or created gives no record; the game goes on and tries again in the next frame.
std::optional<RecordText> get_record(RecordFile& file, std::ostream& log);

// Stores the greater of the record and the final score as one transaction: under the lock, the
// record is read again (another game may have stored one since this frame read it) and, when it
// must change, replaced whole with plain decimal digits, so that it never holds anything but the
// old or the new record. A record that cannot be read is not overwritten. Returns whether the
// file now holds a record at least as great as the score; a failure is reported on the log and
// leaves the file as it was.
bool set_record(const RecordFile& file, int score, std::ostream& log);

}  // namespace zobrik
