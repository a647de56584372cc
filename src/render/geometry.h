#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>

#include "game/field.h"

namespace zobrik {

inline constexpr int TILE = 25;                    // a field cell's square, in pixels
inline constexpr SDL_Point WINDOW_SIZE{430, 540};  // the window
inline constexpr SDL_Point PLAYFIELD_SIZE{COLUMNS * TILE, ROWS* TILE};  // the playfield surface

// Where things stand on the window; the playfield surface covers 20..269 by 20..519 and the
// strip to its right is the side panel.
inline constexpr SDL_Point PLAYFIELD_POS{20, 20};
inline constexpr SDL_Point PREVIEW_OFFSET{210, 90};  // added to a starting cell's square
inline constexpr SDL_Point TITLE_POS{280, 20};
inline constexpr SDL_Point RECORD_CAPTION_POS{290, 230};
inline constexpr SDL_Point RECORD_POS{300, 280};
inline constexpr SDL_Point SCORE_CAPTION_POS{290, 350};
inline constexpr SDL_Point SCORE_POS{300, 400};

// The 200 cell squares, column by column from the left, each column from the top.
using Grid = std::array<SDL_Rect, COLUMNS * ROWS>;

// Where a field cell's square stands in the grid's order.
constexpr std::size_t grid_index(Cell cell) {
    return static_cast<std::size_t>(cell.x * ROWS + cell.y);
}

constexpr Grid make_grid() {
    Grid grid{};
    std::size_t i = 0;
    for (int x = 0; x < COLUMNS; ++x) {
        for (int y = 0; y < ROWS; ++y) {
            grid[i++] = {x * TILE, y * TILE, TILE, TILE};
        }
    }
    return grid;
}

// Rectangles clipped and united as SDL_IntersectRect and SDL_UnionRect do, without a call into
// SDL: a busy frame clips and unites a dozen.

// The part of `a` within `b`; an empty rectangle where they do not overlap.
constexpr SDL_Rect overlap(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

constexpr bool is_empty(const SDL_Rect& rect) {
    return rect.w <= 0 || rect.h <= 0;
}

// The smallest rectangle around both; an empty one adds nothing.
constexpr SDL_Rect around(const SDL_Rect& a, const SDL_Rect& b) {
    if (is_empty(a)) {
        return b;
    }
    if (is_empty(b)) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// The 23 x 23 square that fills a cell, anchored at the top left of the cell's square, so that
// a strip of 2 pixels shows the background and the grid at its right and bottom.
constexpr SDL_Rect cell_rect(Cell cell, SDL_Point origin) {
    return {cell.x * TILE + origin.x, cell.y * TILE + origin.y, TILE - 2, TILE - 2};
}

}  // namespace zobrik
