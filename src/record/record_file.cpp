#include "record/record_file.h"

#include <array>
#include <chrono>
#include <span>
#include <string_view>

#include "record/file_lock.h"
#include "record/readable_file.h"
#include "record/record_value.h"
#include "record/replace_file.h"

namespace zobrik {
namespace {

constexpr std::string_view FIRST_RECORD = "0";

// Long enough for any other game's store, even on a slow disk; short enough that a game over
// never seems to hang.
constexpr std::chrono::milliseconds LOCK_PATIENCE{2000};

// The first line of what was read: up to and with its line end, or all of it. One byte more than
// the limit is read to tell a line of exactly the limit from a longer one.
RecordText first_line(std::string_view read) {
    const std::size_t end = read.find('\n');
    if (end != std::string_view::npos) {
        return {std::string(read.substr(0, end + 1)), true};
    }
    const bool cut = read.size() > RECORD_READ_LIMIT;
    return {std::string(read.substr(0, RECORD_READ_LIMIT)), !cut};
}

struct Reading {
    std::optional<RecordText> text;
    bool missing = false;
    std::string why;  // when there is no text
};

// One read, straight into a buffer of our own: a small file is read whole by it.
Reading read_record(const std::filesystem::path& path) {
    ReadableFile file(path);
    if (!file.is_open()) {
        return {std::nullopt, file.is_missing(), file.error()};
    }
    std::array<char, RECORD_READ_LIMIT + 1> buffer;  // only the bytes read are looked at
    const std::optional<std::size_t> size = file.read_once(buffer);
    if (!size) {
        return {std::nullopt, false, file.error()};
    }
    return {first_line(std::string_view(buffer.data(), *size)), false, {}};
}

// The store, under the lock: what is in the file now decides what is written.
bool store(const RecordFile& file, std::optional<int> score, std::string& why) {
    const std::optional<FileLock> lock = FileLock::acquire(lock_path(file), LOCK_PATIENCE, why);
    if (!lock) {
        return false;
    }
    remove_leftover_temporaries(file.path);
    const Reading now = read_record(file.path);
    if (!now.text && !now.missing) {
        why = now.why;  // a record that cannot be read may be a great one: keep it
        return false;
    }
    if (!score && !now.missing) {
        return true;  // another game made the file meanwhile
    }
    const std::optional<std::string> content =
        now.missing ? (score ? std::to_string(*score) : std::string(FIRST_RECORD))
                    : new_record(*now.text, *score);
    // Nothing to store for a number too long to read whole: it beats any score already.
    return !content || replace_file(file.path, *content, why);
}

std::optional<RecordText> no_record(RecordFile& file, std::ostream& log, const std::string& why) {
    if (!file.read_failure_reported) {
        log << "zobrik: cannot read the record (" << why << "); playing on without a record\n";
        file.read_failure_reported = true;
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path lock_path(const RecordFile& file) {
    std::filesystem::path lock = file.path;
    lock += ".lock";
    return lock;
}

std::optional<RecordText> get_record(RecordFile& file, std::ostream& log) {
    Reading reading = read_record(file.path);
    if (reading.missing) {
        std::string why;
        if (!store(file, std::nullopt, why)) {
            return no_record(file, log, "it is missing and cannot be created: " + why);
        }
        reading = read_record(file.path);
    }
    if (!reading.text) {
        return no_record(file, log, reading.why);
    }
    file.read_failure_reported = false;
    return reading.text;
}

bool set_record(const RecordFile& file, int score, std::ostream& log) {
    std::string why;
    if (!store(file, score, why)) {
        log << "zobrik: the score " << score << " is not stored (" << why << ")\n";
        return false;
    }
    return true;
}

}  // namespace zobrik
