#include "record/record_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "record/record_value.h"
#include "record/replace_file.h"

namespace zobrik {
namespace {

constexpr std::string_view FIRST_RECORD = "0";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::optional<RecordText> no_record(RecordFile& file, std::ostream& log, const std::string& why) {
    if (!file.read_failure_reported) {
        log << "zobrik: cannot read the record file " << file.path << ": " << why
            << "; playing on without a record\n";
        file.read_failure_reported = true;
    }
    return std::nullopt;
}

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

}  // namespace

std::optional<RecordText> get_record(RecordFile& file, std::ostream& log) {
    const FilePtr stream(std::fopen(file.path.string().c_str(), "rb"));
    if (!stream) {
        if (errno != ENOENT) {
            return no_record(file, log, std::strerror(errno));
        }
        std::string why;
        if (!replace_file(file.path, FIRST_RECORD, why)) {
            return no_record(file, log, "it is missing and cannot be created: " + why);
        }
        file.read_failure_reported = false;
        return RecordText{std::string(FIRST_RECORD)};
    }
    // Straight into our buffer: no buffer of the stream's own to allocate and fill every frame.
    std::setvbuf(stream.get(), nullptr, _IONBF, 0);
    std::array<char, RECORD_READ_LIMIT + 1> buffer;  // only the bytes read are looked at
    const std::size_t size = std::fread(buffer.data(), 1, buffer.size(), stream.get());
    if (std::ferror(stream.get())) {
        return no_record(file, log, std::strerror(errno));
    }
    file.read_failure_reported = false;
    return first_line(std::string_view(buffer.data(), size));
}

bool set_record(const RecordFile& file, const std::optional<RecordText>& record, int score,
                std::ostream& log) {
    if (!record) {
        log << "zobrik: the score " << score << " is not stored: the record file " << file.path
            << " could not be read\n";
        return false;
    }
    const std::optional<std::string> digits = new_record(*record, score);
    if (!digits) {
        return true;  // the file holds a record beyond any score already
    }
    std::string why;
    if (!replace_file(file.path, *digits, why)) {
        log << "zobrik: cannot store the record " << *digits << " in " << file.path << ": " << why
            << '\n';
        return false;
    }
    return true;
}

}  // namespace zobrik
