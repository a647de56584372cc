#include "render/pixels.h"

#include "render/geometry.h"
#include "render/pixel_rows.h"

namespace zobrik {

// SDL's own fill writes rows of 64 bytes and more with stores that bypass the cache, which makes
// it ten times slower than plain stores for rectangles as small as a cell or a grid line, and
// those are all a frame fills. So 32-bit surfaces, the usual ones, are filled here row by row.
void fill_rect(SDL_Surface* surface, const SDL_Rect& rect, Uint32 colour) {
    if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) {
        SDL_FillRect(surface, &rect, colour);
        return;
    }
    const SDL_Rect clipped = overlap(rect, surface->clip_rect);
    if (is_empty(clipped)) {
        return;
    }
    auto* row = static_cast<Uint8*>(surface->pixels) + clipped.y * surface->pitch + clipped.x * 4;
    fill_rows(row, surface->pitch, clipped.h, clipped.w, colour);
}

namespace {

// Out of line: the rectangle SDL writes its blit's place to would otherwise stand on the stack of
// every copy, with a guard of the stack around it.
[[gnu::noinline]] void blit_rect(SDL_Surface* source, const SDL_Rect& area, SDL_Surface* target,
                                 SDL_Point at) {
    SDL_Rect place{at.x, at.y, area.w, area.h};
    SDL_BlitSurface(source, &area, target, &place);
}

}  // namespace

// SDL's blit prepares a blit map and clips for every call, which costs more than copying a cell's
// 25 rows; surfaces of one 32-bit format are copied row by row.
void copy_rect(SDL_Surface* source, const SDL_Rect& area, SDL_Surface* target, SDL_Point at) {
    if (source->format->format != target->format->format || source->format->BytesPerPixel != 4 ||
        SDL_MUSTLOCK(source) || SDL_MUSTLOCK(target)) {
        blit_rect(source, area, target, at);
        return;
    }
    const auto* from =
        static_cast<const Uint8*>(source->pixels) + area.y * source->pitch + area.x * 4;
    auto* to = static_cast<Uint8*>(target->pixels) + at.y * target->pitch + at.x * 4;
    copy_rows(from, source->pitch, to, target->pitch, area.h, area.w);
}

}  // namespace zobrik
