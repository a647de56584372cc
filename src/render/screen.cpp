#include "render/screen.h"

#include <SDL_image.h>

#include <string>

#include "render/colours.h"

namespace zobrik {
namespace {

constexpr const char* WINDOW_BACKGROUND_PATH = "img/bg.png";
constexpr const char* PLAYFIELD_BACKGROUND_PATH = "img/bg2.png";
constexpr const char* FONT_PATH = "font/font.ttf";
constexpr int TITLE_SIZE = 35;
constexpr int TEXT_SIZE = 25;

StartupError file_error(const char* path, const std::string& why) {
    return StartupError("cannot load " + std::string(path) + ": " + why +
                        " (run the game from its folder, which holds img/ and font/)");
}

// Converted once to the window's format, so that every frame's composite is a plain copy; any
// transparency in the file is dropped. An image smaller than the area it clears would leave the
// previous frame showing at its edges.
SurfacePtr load_image(const char* path, const SDL_Surface* window_surface, SDL_Point least) {
    const SurfacePtr loaded(IMG_Load(path));
    if (!loaded) {
        throw file_error(path, IMG_GetError());
    }
    if (loaded->w < least.x || loaded->h < least.y) {
        throw file_error(path, "it is " + std::to_string(loaded->w) + " x " +
                                   std::to_string(loaded->h) + ", smaller than the " +
                                   std::to_string(least.x) + " x " + std::to_string(least.y) +
                                   " it must cover");
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), window_surface->format->format, 0));
    if (!converted) {
        throw file_error(path, SDL_GetError());
    }
    SDL_SetSurfaceBlendMode(converted.get(), SDL_BLENDMODE_NONE);
    return converted;
}

FontPtr open_font(int size) {
    FontPtr font(TTF_OpenFont(FONT_PATH, size));
    if (!font) {
        throw file_error(FONT_PATH, TTF_GetError());
    }
    return font;
}

}  // namespace

SurfacePtr make_playfield(SDL_Surface* window_surface) {
    SurfacePtr playfield(SDL_CreateRGBSurfaceWithFormat(0, PLAYFIELD_SIZE.x, PLAYFIELD_SIZE.y, 32,
                                                        window_surface->format->format));
    if (!playfield) {
        throw StartupError(std::string("cannot make the playfield surface: ") + SDL_GetError());
    }
    return playfield;
}

void load_assets(Screen& screen) {
    screen.window_background =
        load_image(WINDOW_BACKGROUND_PATH, screen.window_surface, WINDOW_SIZE);
    screen.playfield_background =
        load_image(PLAYFIELD_BACKGROUND_PATH, screen.window_surface, PLAYFIELD_SIZE);
    screen.title_font = open_font(TITLE_SIZE);
    screen.text_font = open_font(TEXT_SIZE);
    screen.title = render_text(screen.title_font.get(), "ZOBRIK", DARKORANGE);
    screen.score_caption = render_text(screen.text_font.get(), "score:", GREEN);
    screen.record_caption = render_text(screen.text_font.get(), "record:", PURPLE);
    if (!screen.title || !screen.score_caption || !screen.record_caption) {
        throw file_error(FONT_PATH, TTF_GetError());
    }
}

}  // namespace zobrik
