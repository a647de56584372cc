#pragma once

#include "game/game_state.h"

namespace zobrik {

// Shifts the falling figure dx columns (-1, 0 or +1), cell by cell with a test after each;
// any failed test puts the whole figure back where it was.
void shift(GameState& state, int dx);

// Adds fall_speed to fall_progress; once it passes fall_threshold the figure steps down a row,
// or, when it cannot, settles in its colour and the next figure takes its place. Gives whether
// a figure settled.
bool gravity_step(GameState& state, Rng& rng);

// Turns the falling figure a quarter turn clockwise about cell 0, unless the turned figure
// does not fit; a refused turn leaves the figure as it was.
void turn(GameState& state);

// The player hurries the figure; the fast drop lasts until it settles.
void start_fast_drop(GameState& state);

}  // namespace zobrik
