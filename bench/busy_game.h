#pragma once

#include <filesystem>

#include "game/game_state.h"

namespace zobrik::bench {

// A game late in play: the lower half of the field settled with holes in every row, so no row is
// full, and a figure falling above the pile.
GameState busy_game(Rng& rng);

// A field with every one of its 200 cells settled, for the heaviest drawing.
Field full_field(Rng& rng);

// A fresh folder holding links to the staged game folder's images and font; the working
// directory while it lives, as the game expects.
struct GameFolder {
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    std::filesystem::path path;
    std::filesystem::path previous;
};

}  // namespace zobrik::bench
