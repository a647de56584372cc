#pragma once

#include <SDL.h>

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

// The 23 x 23 square that fills a cell, anchored at the top left of the cell's square, so that
// a strip of 2 pixels shows the background and the grid at its right and bottom.
constexpr SDL_Rect cell_rect(Cell cell, SDL_Point origin) {
    return {cell.x * TILE + origin.x, cell.y * TILE + origin.y, TILE - 2, TILE - 2};
}

}  // namespace zobrik
