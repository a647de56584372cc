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

// The first of `count` pixels across a place whose centre falls at or past `from` in the picture's
// `length` pixels: the centre of pixel i lies at (2i + 1) * length / (2 * count).
int first_showing(int from, int length, int count) {
    const long numerator = 2L * from * count - length;
    return numerator <= 0 ? 0 : static_cast<int>((numerator + 2L * length - 1) / (2L * length));
}

// The picture's pixel whose part the pixel i of `count` across shows.
int shown_by(int i, int length, int count) {
    return static_cast<int>((2L * i + 1) * length / (2L * count));
}

}  // namespace

SDL_Rect copy_shrunk(SDL_Surface* picture, SDL_Rect area, SDL_Surface* window, SDL_Rect place) {
    const int left = first_showing(area.x, picture->w, place.w);
    const int right = first_showing(area.x + area.w, picture->w, place.w);
    const int top = first_showing(area.y, picture->h, place.h);
    const int bottom = first_showing(area.y + area.h, picture->h, place.h);
    const int bytes = picture->format->BytesPerPixel;
    for (int y = top; y < bottom; ++y) {
        const auto* from = static_cast<const Uint8*>(picture->pixels) +
                           shown_by(y, picture->h, place.h) * picture->pitch;
        auto* to = static_cast<Uint8*>(window->pixels) + (place.y + y) * window->pitch +
                   (place.x + left) * bytes;
        for (int x = left; x < right; ++x, to += bytes) {
            std::memcpy(to, from + shown_by(x, picture->w, place.w) * bytes, bytes);
        }
    }
    return right > left && bottom > top
               ? SDL_Rect{place.x + left, place.y + top, right - left, bottom - top}
               : SDL_Rect{};
}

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
