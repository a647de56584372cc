#include "render/scaled.h"

#include <cstring>

namespace zobrik {

SDL_Rect picture_area_on_window(SDL_Rect area, SDL_Point at, int scale) {
    return {at.x + area.x * scale, at.y + area.y * scale, area.w * scale, area.h * scale};
}

namespace {

// Row by row: each row of the area widened once, then copied to the rows below it. SDL's own
// stretch steps through its source in fixed point, which a whole scale does not need.
template <class Pixel>
void widen_rows(const SDL_Surface* picture, SDL_Rect area, SDL_Surface* window, SDL_Rect place,
                int scale, Pixel copy) {
    const int bytes = picture->format->BytesPerPixel;
    for (int y = 0; y < area.h; ++y) {
        const auto* from = static_cast<const Uint8*>(picture->pixels) +
                           (area.y + y) * picture->pitch + area.x * bytes;
        auto* first = static_cast<Uint8*>(window->pixels) + (place.y + y * scale) * window->pitch +
                      place.x * bytes;
        for (int x = 0; x < area.w; ++x) {
            for (int repeat = 0; repeat < scale; ++repeat) {
                copy(first + (x * scale + repeat) * bytes, from + x * bytes);
            }
        }
        for (int row = 1; row < scale; ++row) {
            std::memcpy(first + row * window->pitch, first, static_cast<size_t>(place.w) * bytes);
        }
    }
}

}  // namespace

void copy_scaled(SDL_Surface* picture, SDL_Rect area, SDL_Surface* window, SDL_Point at,
                 int scale) {
    const SDL_Rect place = picture_area_on_window(area, at, scale);
    const int bytes = picture->format->BytesPerPixel;
    if (bytes == 4) {  // as window surfaces are: a pixel is one word
        widen_rows(picture, area, window, place, scale, [](Uint8* to, const Uint8* from) {
            *reinterpret_cast<Uint32*>(to) = *reinterpret_cast<const Uint32*>(from);
        });
    } else {
        widen_rows(picture, area, window, place, scale,
                   [bytes](Uint8* to, const Uint8* from) { std::memcpy(to, from, bytes); });
    }
}

}  // namespace zobrik
