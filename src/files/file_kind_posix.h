#pragma once

#include <sys/stat.h>

#include <string>

namespace zobrik {

// What a path names, for a message such as "record is a FIFO, not a file".
inline std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a regular file";
}

inline std::string not_a_file(const std::string& path, mode_t mode) {
    const std::string kind = kind_of(mode);
    return path + (kind.starts_with("a ") ? " is " + kind + ", not a file" : " is " + kind);
}

}  // namespace zobrik
