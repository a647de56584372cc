#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "render/colours.h"
#include "render/geometry.h"
#include "render/sdl_handles.h"
#include "render/shown.h"
#include "render/text.h"

namespace zobrik {

// A start-up failure; its message names what failed and why.
struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The files the screen is made from, relative to the game's folder.
inline constexpr const char* WINDOW_BACKGROUND_FILE = "img/bg.png";
inline constexpr const char* PLAYFIELD_BACKGROUND_FILE = "img/bg2.png";
inline constexpr const char* FONT_FILE = "font/font.ttf";

// A file's name and the whole of what it holds.
struct AssetFile {
    std::string name;
    std::vector<char> content;
};

struct AssetFiles {
    AssetFile window_background;
    AssetFile playfield_background;
    AssetFile font;
};

// Everything the frames are drawn with, made once at start-up and kept for the whole run.
struct Screen {
    SDL_Surface* window_surface = nullptr;  // owned by the window
    SurfacePtr playfield;                   // composited onto the window at PLAYFIELD_POS
    SurfacePtr window_background;
    SurfacePtr playfield_background;
    std::vector<char> font_file;  // read by the fonts while they render, so it outlives them
    FontPtr title_font;
    FontPtr text_font;
    SurfacePtr title;
    SurfacePtr score_caption;
    SurfacePtr record_caption;
    ChangingText score{SCORE_POS, SCORE_COLOUR, {}, {}, {}, {}};
    ChangingText record{RECORD_POS, RECORD_COLOUR, {}, {}, {}, {}};
    Grid grid = make_grid();
    Shown shown;
};

// The playfield surface, in the pixel format of the window surface.
SurfacePtr make_playfield(SDL_Surface* window_surface);

// A start-up failure to do with one of the files, `what` naming the file and why.
StartupError asset_error(const std::string& what);

// Makes the images and the fonts from the files' contents and renders the fixed texts. Throws
// StartupError for a file that is not what it should be or an image too small for its place.
void load_assets(Screen& screen, AssetFiles files);

}  // namespace zobrik
