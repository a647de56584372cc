#pragma once

#include <SDL.h>

#include "game/game_state.h"
#include "render/geometry.h"
#include "render/screen.h"

namespace zobrik {

// The start of a frame: the window background, then last frame's playfield over it, then the
// playfield background, which clears the playfield surface for this frame's drawing. So the
// playfield on screen is always one frame old, and the completed rows stay visible for the
// clearing pause before they vanish.
void composite_backgrounds(Screen& screen);

void draw_grid(SDL_Surface* playfield, const Grid& grid);

// The four cells of a figure, placed relative to `origin` on `target`.
void draw_figure(SDL_Surface* target, const Figure& figure, Colour colour, SDL_Point origin);

// Settled cells, row by row from the top.
void draw_field(SDL_Surface* playfield, const Field& field);

// The playfield and the side panel as the game state stands: grid, falling figure, settled cells
// over it, the next figure in the preview, the title, the score caption and the score.
void draw_scene(Screen& screen, const GameState& state);

}  // namespace zobrik
