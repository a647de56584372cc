#include "render/record_display.h"

#include "render/colours.h"
#include "render/scene.h"
#include "render/text.h"

namespace zobrik {
namespace {

// The panel shows a dozen characters at this size; a longer record is cut here, so that its
// rendering stays cheap.
constexpr std::size_t MOST_SHOWN = 32;

std::string_view without_line_end(std::string_view line) {
    if (line.ends_with('\n')) {
        line.remove_suffix(1);
    }
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

bool starts_a_character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string_view displayed_record(std::string_view line) {
    const std::string_view text = without_line_end(line);
    if (text.size() <= MOST_SHOWN) {
        return text;  // no more characters than bytes
    }
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (starts_a_character(text[i]) && ++characters > MOST_SHOWN) {
            return text.substr(0, i);
        }
    }
    return text;
}

std::optional<std::string_view> shown_record(const std::optional<std::string_view>& line) {
    if (!line) {
        return std::nullopt;
    }
    return displayed_record(*line);
}

void draw_record(Screen& screen, std::string_view record) {
    Shown& shown = screen.shown;
    if (!shown.record_caption_shown) {
        draw_text(screen.picture, screen.record_caption.get(), RECORD_CAPTION_POS);
        shown.record_caption_shown = true;  // within the whole window, which is presented
    }
    if (screen.record.shown != record) {
        draw_changed_text(screen, screen.record, record);
    }
}

}  // namespace zobrik
