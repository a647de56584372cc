#pragma once

#include <array>

#include "game/field.h"
#include "game/random.h"

namespace zobrik {

// The seven shapes as offsets from the starting place, cell 0 (the pivot) first.
inline constexpr std::array<Figure, 7> FIGURE_SHAPES{{
    {{{-1, 0}, {-2, 0}, {0, 0}, {1, 0}}},    // straight line, lying flat
    {{{0, -1}, {-1, -1}, {-1, 0}, {0, 0}}},  // square, pivot top right
    {{{-1, 0}, {-1, 1}, {0, 0}, {0, -1}}},   // zig-zag, top cell on the right
    {{{0, 0}, {-1, 0}, {0, 1}, {-1, -1}}},   // zig-zag, top cell on the left
    {{{0, 0}, {0, -1}, {0, 1}, {-1, -1}}},   // column with a cell left of its top
    {{{0, 0}, {0, -1}, {0, 1}, {1, -1}}},    // column with a cell right of its top
    {{{0, 0}, {0, -1}, {0, 1}, {-1, 0}}},    // column with a cell left of its middle
}};

// The shapes placed at the starting place: offset (dx, dy) becomes cell (dx + COLUMNS / 2, dy + 1).
// They are never changed; the game always works on copies.
inline constexpr std::array<Figure, 7> STARTING_FIGURES = [] {
    std::array<Figure, 7> placed{};
    for (std::size_t t = 0; t < FIGURE_SHAPES.size(); ++t) {
        for (std::size_t i = 0; i < placed[t].size(); ++i) {
            placed[t][i] = {FIGURE_SHAPES[t][i].x + COLUMNS / 2, FIGURE_SHAPES[t][i].y + 1};
        }
    }
    return placed;
}();

// Each channel uniform in 30..255, so no figure is too dark to see on the playfield.
Colour random_colour(Rng& rng);

// One of the seven starting figures, chosen uniformly and independently of earlier choices.
Figure random_figure(Rng& rng);

}  // namespace zobrik
