#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "render/geometry.h"

namespace zobrik {

// What one square of the playfield shows: the background and the grid, a cell in a colour (the
// 23 x 23 fill), or the whole square in a colour (the end-of-game mosaic).
struct SquareLook {
    enum class Kind : std::uint8_t { background, cell, covered };
    Kind kind = Kind::background;
    Colour colour{};
    friend bool operator==(const SquareLook&, const SquareLook&) = default;
};

// The playfield's squares in the grid's order.
using PlayfieldLook = std::array<SquareLook, COLUMNS * ROWS>;

// Whether two pictures are alike, compared as the bytes they are: most frames change nothing.
bool are_alike(const PlayfieldLook& a, const PlayfieldLook& b);

// The picture of a game: the falling figure's cells, and the settled cells over them.
PlayfieldLook playfield_look(const GameState& state);

// What the surfaces hold, so that a frame draws only what differs and presents only that. The
// playfield surface holds the picture drawn this frame; the window's playfield area holds last
// frame's, composited at the start of this one.
struct Shown {
    // None while a surface holds nothing known (the first frame's fresh playfield, a window's new
    // pixels): it is drawn whole. The window's is known once it shows a playfield that was drawn.
    std::optional<PlayfieldLook> drawn;             // on the playfield surface
    std::optional<PlayfieldLook> window_playfield;  // in the window's playfield area
    bool fixed_texts_shown = false;
    bool record_caption_shown = false;
    std::optional<std::pair<Figure, Colour>> preview;
    std::vector<SDL_Rect> changed;  // window areas changed since the last present
};

}  // namespace zobrik
