#pragma once

#include <array>

#include "game/board.h"
#include "game/random.h"

namespace zobrik {

// The seven templates as offsets from the starting place, cell 0 (the pivot) first.
inline constexpr std::array<Figure, 7> figures_pos{{
    {{{-1, 0}, {-2, 0}, {0, 0}, {1, 0}}},    // straight line, lying flat
    {{{0, -1}, {-1, -1}, {-1, 0}, {0, 0}}},  // square, pivot top right
    {{{-1, 0}, {-1, 1}, {0, 0}, {0, -1}}},   // zig-zag, top cell on the right
    {{{0, 0}, {-1, 0}, {0, 1}, {-1, -1}}},   // zig-zag, top cell on the left
    {{{0, 0}, {0, -1}, {0, 1}, {-1, -1}}},   // column with a cell left of its top
    {{{0, 0}, {0, -1}, {0, 1}, {1, -1}}},    // column with a cell right of its top
    {{{0, 0}, {0, -1}, {0, 1}, {-1, 0}}},    // column with a cell left of its middle
}};

// The templates placed at the starting place: offset (dx, dy) becomes cell (dx + W / 2, dy + 1).
// They are never changed; the game always works on copies.
inline constexpr std::array<Figure, 7> figures = [] {
    std::array<Figure, 7> placed{};
    for (std::size_t t = 0; t < figures_pos.size(); ++t) {
        for (std::size_t i = 0; i < placed[t].size(); ++i) {
            placed[t][i] = {figures_pos[t][i].x + W / 2, figures_pos[t][i].y + 1};
        }
    }
    return placed;
}();

// Each channel uniform in 30..255, so no figure is too dark to see on the playfield.
Colour get_color(Rng& rng);

// One of the seven placed templates, chosen uniformly and independently of earlier choices.
Figure random_figure(Rng& rng);

}  // namespace zobrik
