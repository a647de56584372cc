#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "render/geometry.h"
#include "render/screen.h"

namespace zobrik {

// The start of a frame: last frame's playfield goes onto the window, so the playfield on screen
// is always one frame old, and the completed rows stay visible for the clearing pause before they
// vanish. Only the squares that differ from what the window shows are copied; a window not known
// gets its background and the whole playfield.
void composite_backgrounds(Screen& screen);

// The playfield as the game state stands (grid, falling figure, settled cells over it) on the
// playfield surface, and the side panel on the window: the next figure in the preview, the
// title, the score caption and the score. Draws only what differs from what they show.
void draw_scene(Screen& screen, const GameState& state);

// The playfield surface's squares that differ from the window's playfield area, copied there.
void show_playfield(Screen& screen);

// Nothing is known any more of what the window shows (it has a new surface): it is drawn whole.
void forget_window(Screen& screen);

// The window areas changed since the last call, to present; none when nothing changed. The list
// is the screen's, the caller's to use and change until the next call; the screen keeps both lists
// from frame to frame, so that no frame allocates one.
std::vector<SDL_Rect>& take_changes(Screen& screen);

// A text that changes from frame to frame, now other than the one the window shows: drawn again,
// over the window background where the old one stood. The callers know when it changed, each in
// its own way.
void draw_changed_text(Screen& screen, ChangingText& changing, std::string_view text);

}  // namespace zobrik
