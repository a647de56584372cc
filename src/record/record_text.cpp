#include "record/record_text.h"

#include <array>

#include "files/readable_file.h"

namespace zobrik {
namespace {

constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
constexpr std::string_view UTF16_LITTLE_ENDIAN_MARK = "\xFF\xFE";
constexpr std::string_view UTF16_BIG_ENDIAN_MARK = "\xFE\xFF";
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

void append_utf8(std::string& text, char32_t c) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (c < 0x80) {
        text += byte(c);
    } else if (c < 0x800) {
        text += byte(0xC0 | (c >> 6));
        text += byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += byte(0xE0 | (c >> 12));
        text += byte(0x80 | ((c >> 6) & 0x3F));
        text += byte(0x80 | (c & 0x3F));
    } else {
        text += byte(0xF0 | (c >> 18));
        text += byte(0x80 | ((c >> 12) & 0x3F));
        text += byte(0x80 | ((c >> 6) & 0x3F));
        text += byte(0x80 | (c & 0x3F));
    }
}

// UTF-16 code units to UTF-8, up to and with the first line end. A unit that is no part of a
// character (a lone surrogate, an odd last byte) becomes the replacement character.
std::string utf16_first_line(std::string_view bytes, bool little_endian) {
    const auto unit_at = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(little_endian ? first | second << 8 : first << 8 | second);
    };
    const auto is_high = [](char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; };
    const auto is_low = [](char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; };
    std::string text;
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit_at(i);
        if (is_high(c) && i + 3 < bytes.size() && is_low(unit_at(i + 2))) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit_at(i + 2) - 0xDC00);
            i += 2;
        } else if (is_high(c) || is_low(c)) {
            c = REPLACEMENT_CHARACTER;
        }
        append_utf8(text, c);
        if (c == U'\n') {
            return text;
        }
    }
    if (i < bytes.size()) {
        append_utf8(text, REPLACEMENT_CHARACTER);
    }
    return text;
}

std::string_view up_to_line_end(std::string_view bytes) {
    const std::size_t end = bytes.find('\n');
    return end == std::string_view::npos ? bytes : bytes.substr(0, end + 1);
}

}  // namespace

RecordText first_line(std::string_view bytes) {
    if (bytes.starts_with(UTF16_LITTLE_ENDIAN_MARK) || bytes.starts_with(UTF16_BIG_ENDIAN_MARK)) {
        const bool little_endian = bytes.starts_with(UTF16_LITTLE_ENDIAN_MARK);
        return {utf16_first_line(bytes.substr(2), little_endian)};
    }
    if (bytes.starts_with(UTF8_MARK)) {
        bytes.remove_prefix(UTF8_MARK.size());
    }
    return {std::string(up_to_line_end(bytes))};
}

RecordReading read_record_text(const std::filesystem::path& path) {
    ReadableFile file(path);
    if (!file.is_open()) {
        return {std::nullopt, file.is_missing(), file.error()};
    }
    std::array<char, RECORD_READ_LIMIT> buffer;  // only the bytes read are looked at
    const std::optional<std::size_t> size = file.read_once(buffer);
    if (!size) {
        return {std::nullopt, false, file.error()};
    }
    return {first_line(std::string_view(buffer.data(), *size)), false, {}};
}

}  // namespace zobrik
