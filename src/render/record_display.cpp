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
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (starts_a_character(text[i]) && ++characters > MOST_SHOWN) {
            return text.substr(0, i);
        }
    }
    return text;
}

void draw_record(Screen& screen, const std::optional<std::string_view>& line) {
    Shown& shown = screen.shown;
    if (!shown.record_caption_shown) {
        draw_text(screen.picture, screen.record_caption.get(), RECORD_CAPTION_POS);
        shown.record_caption_shown = true;  // within the whole window, which is presented
    }
    draw_changed_text(screen, screen.record, line ? displayed_record(*line) : std::string_view());
}

}  // namespace zobrik
