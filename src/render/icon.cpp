#include "render/icon.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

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

// The picture of a maskable icon, inside the middle circle that every desktop's shape leaves
// whole (four fifths of the icon's width across), is the plain icon at this share of the size: the
// field's corners then lie 0.39 of the width from the middle.
constexpr int MASKABLE_PICTURE_EIGHTHS = 5;

// The colour `percent` of the way to white.
SDL_Color lightened(SDL_Color c, int percent) {
    const auto up = [&](Uint8 v) { return static_cast<Uint8>(v + (255 - v) * percent / 100); };
    return {up(c.r), up(c.g), up(c.b), c.a};
}

}  // namespace

std::vector<IconSquare> icon_squares(int size) {
    const int margin = size / 16;
    const int cell = (size - 2 * margin) / CELLS;
    const int inset = (size - CELLS * cell) / 2;
    const int gap = std::max(1, cell / 10);
    const int edge = std::max(1, cell / 8);
    std::vector<IconSquare> squares{
        {{margin / 2, margin / 2, size - margin, size - margin}, TILE_COLOUR}};
    for (const IconCell& c : PICTURE) {
        const SDL_Rect square{inset + c.x * cell + gap, inset + c.y * cell + gap, cell - 2 * gap,
                              cell - 2 * gap};
        squares.push_back({square, c.colour});
        squares.push_back(
            {{square.x, square.y, square.w, edge}, lightened(c.colour, 45)});  // lit top
        squares.push_back(
            {{square.x, square.y, edge, square.h}, lightened(c.colour, 25)});  // and left
    }
    return squares;
}

std::vector<IconSquare> maskable_icon_squares(int size) {
    const int picture = size * MASKABLE_PICTURE_EIGHTHS / 8;
    const int offset = (size - picture) / 2;
    std::vector<IconSquare> squares{{{0, 0, size, size}, TILE_COLOUR}};
    const std::vector<IconSquare> plain = icon_squares(picture);
    for (auto square = std::next(plain.begin()); square != plain.end(); ++square) {
        // all but the plain icon's own tile, painted first, which the whole tile covers
        squares.push_back(
            {{square->area.x + offset, square->area.y + offset, square->area.w, square->area.h},
             square->colour});
    }
    return squares;
}

SurfacePtr painted_icon(int size, const std::vector<IconSquare>& squares) {
    SurfacePtr icon(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!icon) {
        return nullptr;
    }
    SDL_Surface* s = icon.get();
    fill_rect(s, {0, 0, size, size}, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (const IconSquare& square : squares) {
        const SDL_Color c = square.colour;
        fill_rect(s, square.area, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    }
    return icon;
}

SurfacePtr make_icon(int size) {
    return painted_icon(size, icon_squares(size));
}

std::string icon_svg(int size) {
    const std::string side = std::to_string(size);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side +
        "\" shape-rendering=\"crispEdges\">\n";
    for (const IconSquare& square : icon_squares(size)) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", square.colour.r, square.colour.g,
                      square.colour.b);
        const SDL_Rect& a = square.area;
        svg += "  <rect x=\"" + std::to_string(a.x) + "\" y=\"" + std::to_string(a.y) +
               "\" width=\"" + std::to_string(a.w) + "\" height=\"" + std::to_string(a.h) +
               "\" fill=\"" + colour + "\"/>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace zobrik
