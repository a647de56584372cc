#include "record/record_display.h"

#include <cstdint>
#include <string_view>

#include "render/colours.h"
#include "render/text.h"

namespace zobrik {
namespace {

// The panel shows a dozen characters at this size; a longer record is cut here, so that its
// rendering stays cheap.
constexpr std::size_t MOST_SHOWN = 32;
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

std::string_view without_line_end(std::string_view line) {
    if (line.ends_with('\n')) {
        line.remove_suffix(1);
    }
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 if there is none.
std::size_t utf8_sequence_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string displayed_record(const RecordText& record) {
    std::string_view text = without_line_end(record.line);
    std::string shown;
    for (std::size_t characters = 0; !text.empty() && characters < MOST_SHOWN; ++characters) {
        const std::size_t length = utf8_sequence_length(text);
        shown += length == 0 ? REPLACEMENT : text.substr(0, length);
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return shown;
}

void draw_record(Screen& screen, const std::optional<RecordText>& record) {
    draw_text(screen.sc, screen.title_record.get(), RECORD_CAPTION_POS);
    update_text(screen.record_text, screen.font.get(), GOLD,
                record ? displayed_record(*record) : std::string());
    draw_text(screen.sc, screen.record_text.image.get(), RECORD_POS);
}

}  // namespace zobrik
