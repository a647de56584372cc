#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "render/colours.h"
#include "render/geometry.h"
#include "render/sdl_handles.h"
#include "render/shown.h"
#include "render/text.h"

namespace zobrik {

// The files the screen is made from.
enum class Asset { window_background, playfield_background, font };

// What the screen is made from: the whole of each file.
struct AssetBytes {
    std::vector<char> window_background;
    std::vector<char> playfield_background;
    std::vector<char> font;
};

// An asset that is not what it should be: which one, and what is wrong with it.
struct BadAsset {
    Asset asset;
    std::string reason;
};

// Everything the frames are drawn with, made once at start-up and kept for the whole run.
struct Screen {
    // The whole picture (WINDOW_SIZE), which the frames are drawn on and the window shows, at
    // its place in the window's pixels and at its scale; owned by the window.
    SDL_Surface* picture = nullptr;
    SurfacePtr playfield;  // composited onto the picture at PLAYFIELD_POS
    SurfacePtr window_background;
    SurfacePtr empty_playfield;   // the playfield's background image with the grid over it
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

// The playfield surface, in the pixel format of the picture; null, with SDL's error saying
// why, when it cannot be made.
SurfacePtr make_playfield(SDL_Surface* picture);

// Makes the images and the fonts from the files' contents and renders the fixed texts. Gives the
// first file that is not what it should be or an image too small for its place, if any.
[[nodiscard]] std::optional<BadAsset> load_assets(Screen& screen, AssetBytes assets);

}  // namespace zobrik
