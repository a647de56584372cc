#pragma once

#include <SDL.h>

#include <stdexcept>

#include "render/geometry.h"
#include "render/sdl_handles.h"
#include "render/text.h"

namespace zobrik {

// A start-up failure; its message names what failed and why.
struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Everything the frames are drawn with, made once at start-up and kept for the whole run.
struct Screen {
    SDL_Surface* sc = nullptr;  // the window's own surface
    SurfacePtr game_sc;         // the playfield, composited onto the window at PLAYFIELD_POS
    SurfacePtr bg;
    SurfacePtr game_bg;
    FontPtr main_font;
    FontPtr font;
    SurfacePtr title;
    SurfacePtr title_score;
    SurfacePtr title_record;
    Text score_text;
    Text record_text;
    Grid grid = make_grid();
};

// The playfield surface, in the pixel format of the window surface `sc`.
SurfacePtr make_playfield(SDL_Surface* sc);

// Loads "img/bg.png", "img/bg2.png" and "font/font.ttf" from the working directory and renders
// the fixed texts. Throws StartupError for a missing, unreadable or too small file.
void load_assets(Screen& screen);

}  // namespace zobrik
