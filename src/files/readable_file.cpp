#include "files/readable_file.h"

namespace zobrik {

std::optional<std::vector<char>> ReadableFile::read_all() {
    std::vector<char> content;
    constexpr std::size_t CHUNK = 64 * 1024;
    for (;;) {
        const std::size_t used = content.size();
        content.resize(used + CHUNK);
        const std::optional<std::size_t> size = read_once(std::span(content).subspan(used));
        if (!size) {
            return std::nullopt;
        }
        content.resize(used + *size);
        if (*size == 0) {
            return content;
        }
    }
}

}  // namespace zobrik
