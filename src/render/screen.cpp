#include "render/screen.h"

#include <SDL_image.h>

#include <string>

#include "render/colours.h"

namespace zobrik {
namespace {

constexpr const char* BG_PATH = "img/bg.png";
constexpr const char* GAME_BG_PATH = "img/bg2.png";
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
SurfacePtr load_image(const char* path, const SDL_Surface* sc, SDL_Point least) {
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
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), sc->format->format, 0));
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

SurfacePtr make_playfield(SDL_Surface* sc) {
    SurfacePtr game_sc(
        SDL_CreateRGBSurfaceWithFormat(0, GAME_RES.x, GAME_RES.y, 32, sc->format->format));
    if (!game_sc) {
        throw StartupError(std::string("cannot make the playfield surface: ") + SDL_GetError());
    }
    return game_sc;
}

void load_assets(Screen& screen) {
    screen.bg = load_image(BG_PATH, screen.sc, RES);
    screen.game_bg = load_image(GAME_BG_PATH, screen.sc, GAME_RES);
    screen.main_font = open_font(TITLE_SIZE);
    screen.font = open_font(TEXT_SIZE);
    screen.title = render_text(screen.main_font.get(), "ZOBRIK", DARKORANGE);
    screen.title_score = render_text(screen.font.get(), "score:", GREEN);
    screen.title_record = render_text(screen.font.get(), "record:", PURPLE);
    if (!screen.title || !screen.title_score || !screen.title_record) {
        throw file_error(FONT_PATH, TTF_GetError());
    }
}

}  // namespace zobrik
