#include "render/icon.h"

#include <algorithm>
#include <array>

#include "render/pixels.h"

namespace zobrik {
namespace {

struct IconCell {
    int x;
    int y;
    SDL_Color colour;
};

constexpr int CELLS = 4;  // the icon is a 4 x 4 field
constexpr SDL_Color TILE_COLOUR{24, 18, 52, 255};
constexpr SDL_Color ORANGE{255, 140, 0, 255};
constexpr SDL_Color CYAN{70, 200, 255, 255};
constexpr SDL_Color VIOLET{170, 90, 255, 255};

constexpr std::array<IconCell, 7> PICTURE{{
    {0, 1, ORANGE},
    {1, 1, ORANGE},
    {2, 1, ORANGE},
    {1, 2, ORANGE},  // falling, pointing down
    {0, 3, CYAN},
    {2, 3, VIOLET},
    {3, 3, CYAN},  // the row with its gap
}};

Uint32 mapped(const SDL_Surface* surface, SDL_Color c, int lighten = 0) {
    const auto up = [&](Uint8 v) { return static_cast<Uint8>(v + (255 - v) * lighten / 100); };
    return SDL_MapRGBA(surface->format, up(c.r), up(c.g), up(c.b), c.a);
}

}  // namespace

SurfacePtr make_icon(int size) {
    SurfacePtr icon(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!icon) {
        return nullptr;
    }
    SDL_Surface* s = icon.get();
    const int margin = size / 16;
    const int cell = (size - 2 * margin) / CELLS;
    const int inset = (size - CELLS * cell) / 2;
    const int gap = std::max(1, cell / 10);
    const int edge = std::max(1, cell / 8);
    fill_rect(s, {0, 0, size, size}, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    fill_rect(s, {margin / 2, margin / 2, size - margin, size - margin}, mapped(s, TILE_COLOUR));
    for (const IconCell& c : PICTURE) {
        const SDL_Rect square{inset + c.x * cell + gap, inset + c.y * cell + gap, cell - 2 * gap,
                              cell - 2 * gap};
        fill_rect(s, square, mapped(s, c.colour));
        fill_rect(s, {square.x, square.y, square.w, edge}, mapped(s, c.colour, 45));  // lit top
        fill_rect(s, {square.x, square.y, edge, square.h}, mapped(s, c.colour, 25));  // and left
    }
    return icon;
}

}  // namespace zobrik
