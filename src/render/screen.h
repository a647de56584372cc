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
    SDL_Surface* window_surface = nullptr;  // owned by the window
    SurfacePtr playfield;                   // composited onto the window at PLAYFIELD_POS
    SurfacePtr window_background;
    SurfacePtr playfield_background;
    FontPtr title_font;
    FontPtr text_font;
    SurfacePtr title;
    SurfacePtr score_caption;
    SurfacePtr record_caption;
    CachedText score;
    CachedText record;
    Grid grid = make_grid();
};

// The playfield surface, in the pixel format of the window surface.
SurfacePtr make_playfield(SDL_Surface* window_surface);

// Loads "img/bg.png", "img/bg2.png" and "font/font.ttf" from the working directory and renders
// the fixed texts. Throws StartupError for a missing, unreadable or too small file.
void load_assets(Screen& screen);

}  // namespace zobrik
