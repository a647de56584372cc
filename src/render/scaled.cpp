#include "render/scaled.h"

#include <cstring>

namespace zobrik {

SDL_Rect on_window(SDL_Rect area, SDL_Point at, int scale) {
    return {at.x + area.x * scale, at.y + area.y * scale, area.w * scale, area.h * scale};
}

// Row by row: each source row widened once, then copied to the rows below it. SDL's own stretch
// steps through its source in fixed point, which a whole scale does not need.
void copy_scaled(SDL_Surface* picture, SDL_Rect area, SDL_Surface* window, SDL_Point at,
                 int scale) {
    const int bytes = picture->format->BytesPerPixel;
    const SDL_Rect target = on_window(area, at, scale);
    for (int y = 0; y < area.h; ++y) {
        const auto* from = static_cast<const Uint8*>(picture->pixels) +
                           (area.y + y) * picture->pitch + area.x * bytes;
        auto* first = static_cast<Uint8*>(window->pixels) + (target.y + y * scale) * window->pitch +
                      target.x * bytes;
        for (int x = 0; x < area.w; ++x) {
            for (int copy = 0; copy < scale; ++copy) {
                std::memcpy(first + (x * scale + copy) * bytes, from + x * bytes, bytes);
            }
        }
        for (int row = 1; row < scale; ++row) {
            std::memcpy(first + row * window->pitch, first, static_cast<size_t>(target.w) * bytes);
        }
    }
}

}  // namespace zobrik
