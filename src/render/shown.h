#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>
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

// The picture of a game: the falling figure's cells, and the settled cells over them.
PlayfieldLook playfield_look(const GameState& state);

// One square of that picture: the cell settled there, else the falling figure's, else the
// background.
SquareLook square_look(const GameState& state, Cell cell);

// What a picture of the playfield was drawn from.
struct PlayfieldSource {
    Field field;
    Figure figure;
    Colour colour;
};

// Whether two fields are alike, compared as the bytes they are, since most frames change nothing:
// fields are plain values, so alike bytes are alike fields. Fields alike in value but not in
// their unused bytes count as different, and are drawn again. Done in every frame, so each system
// compares in the way that costs it least.
bool are_alike(const Field& a, const Field& b);
static_assert(std::is_trivially_copyable_v<Field>, "a field's value is its bytes, copied alike");

// What the surfaces hold, so that a frame draws only what differs and presents only that. The
// playfield surface holds the picture drawn this frame; the window's playfield area holds last
// frame's, composited at the start of this one.
struct Shown {
    // None while the playfield surface holds nothing known (the first frame's fresh one): it is
    // drawn whole.
    std::optional<PlayfieldLook> drawn;
    // The game `drawn` pictures; none while it pictures something else (the end-of-game mosaic).
    std::optional<PlayfieldSource> drawn_from;
    // Whether the window's playfield area shows `drawn` but for the areas `unshown`. Not while it
    // shows nothing known (a window's new pixels): the whole playfield goes there. The window's is
    // known once it shows a playfield that was drawn.
    bool window_playfield_known = false;
    std::vector<SDL_Rect> unshown;  // of the playfield, painted since the window's copy
    bool fixed_texts_shown = false;
    bool record_caption_shown = false;
    std::optional<std::pair<Figure, Colour>> preview;
    std::optional<int> score;       // whose digits the window shows; none while not known
    std::vector<SDL_Rect> changed;  // window areas changed since the last present
    std::vector<SDL_Rect> taken;    // the areas last taken to present
};

}  // namespace zobrik
