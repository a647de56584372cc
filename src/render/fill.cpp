#include "render/fill.h"

#include <algorithm>

namespace zobrik {

// SDL's own fill writes rows of 64 bytes and more with stores that bypass the cache, which makes
// it ten times slower than plain stores for rectangles as small as a cell or a grid line, and
// those are all a frame fills. So 32-bit surfaces, the usual ones, are filled here row by row.
void fill_rect(SDL_Surface* surface, const SDL_Rect& rect, Uint32 colour) {
    if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) {
        SDL_FillRect(surface, &rect, colour);
        return;
    }
    SDL_Rect clipped;
    if (SDL_IntersectRect(&rect, &surface->clip_rect, &clipped) == SDL_FALSE) {
        return;
    }
    auto* row = static_cast<Uint8*>(surface->pixels) + clipped.y * surface->pitch + clipped.x * 4;
    for (int y = 0; y < clipped.h; ++y, row += surface->pitch) {
        std::fill_n(reinterpret_cast<Uint32*>(row), clipped.w, colour);
    }
}

}  // namespace zobrik
