#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "files/regular_file_posix.h"
#include "record/stored_file.h"

namespace zobrik {

std::optional<std::filesystem::path> stored_file(const std::filesystem::path& record,
                                                 std::string& why) {
    struct stat entry {};
    if (::lstat(record.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
        return record;  // the record itself, or none yet: the store says what is wrong with it
    }
    const std::string link = record.string() + " is a symbolic link";
    if (entry.st_uid != ::geteuid()) {
        why = link + " of another user; the game writes only through a link of its player's";
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(record, error);
    if (error) {
        std::error_code unreadable;
        const std::string named = std::filesystem::read_symlink(record, unreadable).string();
        why = link + " to " + named +
              (error == std::errc::no_such_file_or_directory
                   ? ", which does not exist"
                   : ", which cannot be followed (" + error.message() + ")") +
              ": the game makes no record through a link";
        return std::nullopt;
    }
    struct stat file {};
    if (::stat(target.c_str(), &file) != 0) {
        why = link + " to " + target.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(file.st_mode)) {
        why = link + " to " + not_a_file(target.string(), file.st_mode);
        return std::nullopt;
    }
    if (file.st_uid != ::geteuid()) {
        why = link + " to " + target.string() +
              ", a file of another user; the game writes only through a link of its player's";
        return std::nullopt;
    }
    return target;
}

}  // namespace zobrik
