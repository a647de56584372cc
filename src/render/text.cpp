#include "render/text.h"

#include "render/blit.h"

namespace zobrik {

SurfacePtr render_text(TTF_Font* font, std::string_view text, SDL_Color colour) {
    if (text.empty()) {
        return nullptr;
    }
    return SurfacePtr(TTF_RenderUTF8_Blended(font, std::string(text).c_str(), colour));
}

void update_text(CachedText& cached, TTF_Font* font, SDL_Color colour, std::string_view text) {
    if (cached.image && cached.text == text) {
        return;
    }
    cached.text = text;
    cached.image = render_text(font, text, colour);
}

void draw_text(SDL_Surface* target, SDL_Surface* image, SDL_Point at) {
    if (image == nullptr) {
        return;
    }
    blit_at(image, target, at);
}

}  // namespace zobrik
