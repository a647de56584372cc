#include "render/text.h"

#include "render/pixels.h"

namespace zobrik {

SurfacePtr render_text(TTF_Font* font, std::string_view text, SDL_Color colour) {
    if (text.empty()) {
        return nullptr;
    }
    return SurfacePtr(TTF_RenderUTF8_Blended(font, std::string(text).c_str(), colour));
}

void render_changed(ChangingText& changing, TTF_Font* font, std::string_view text) {
    if (changing.image && changing.rendered == text) {
        return;
    }
    changing.rendered = text;
    changing.image = render_text(font, text, changing.colour);
}

void draw_text(SDL_Surface* target, SDL_Surface* image, SDL_Point at) {
    if (image == nullptr) {
        return;
    }
    blit_at(image, target, at);
}

}  // namespace zobrik
