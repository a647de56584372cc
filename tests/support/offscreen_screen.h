#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/field.h"
#include "render/geometry.h"
#include "render/screen.h"

namespace zobrik::testing {

// The font and image libraries, started for as long as this lives.
struct MediaLibraries {
    MediaLibraries() {
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
    }
    ~MediaLibraries() {
        IMG_Quit();
        TTF_Quit();
    }
    MediaLibraries(const MediaLibraries&) = delete;
    MediaLibraries& operator=(const MediaLibraries&) = delete;
};

// One of the staged game folder's files, whole.
inline std::vector<char> read_game_file(const char* name) {
    std::ifstream file(std::filesystem::path(ZOBRIK_GAME_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The game's screen drawn on a plain SDL surface in the window's usual pixel format, with the
// real images and font of the staged game folder. No display is needed.
struct OffscreenScreen {
    OffscreenScreen() {
        screen.picture = window.get();
        screen.playfield = make_playfield(screen.picture);
        if (const std::optional<BadAsset> bad =
                load_assets(screen, {read_game_file("img/bg.png"), read_game_file("img/bg2.png"),
                                     read_game_file("font/font.ttf")})) {
            throw std::runtime_error("the staged game folder's assets: " + bad->reason);
        }
    }

    MediaLibraries libraries;  // first made, last gone
    SurfacePtr window{SDL_CreateRGBSurfaceWithFormat(0, WINDOW_SIZE.x, WINDOW_SIZE.y, 32,
                                                     SDL_PIXELFORMAT_RGB888)};
    Screen screen;
};

inline Colour pixel(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * 4, sizeof value);
    Colour c;
    SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
    return c;
}

inline bool is_filled(const SDL_Surface* surface, SDL_Rect rect, Colour colour) {
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            if (pixel(surface, x, y) != colour) {
                return false;
            }
        }
    }
    return true;
}

// Whether two surfaces of the same format agree over the rectangle, compared as bytes, row by row.
inline bool same_pixels(const SDL_Surface* a, const SDL_Surface* b, SDL_Rect rect) {
    const int bytes = a->format->BytesPerPixel;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch + rect.x * bytes,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch + rect.x * bytes,
                        static_cast<std::size_t>(rect.w * bytes)) != 0) {
            return false;
        }
    }
    return true;
}

// A text as the player should see it: the words, the font size, the colour and the top-left
// corner, all written out by the caller rather than taken from the code that draws them.
struct ShownText {
    std::string text;
    int size;
    SDL_Color colour;
    SDL_Point at;
};

// The window background with the texts rendered over it straight through the font library, in
// the window surface's format: what the side panel should show, painted independently.
inline SurfacePtr expected_window(const Screen& screen, const std::vector<ShownText>& texts) {
    SurfacePtr expected(
        SDL_ConvertSurface(screen.window_background.get(), screen.picture->format, 0));
    const std::string font = std::string(ZOBRIK_GAME_DIR) + "/font/font.ttf";
    for (const ShownText& shown : texts) {
        TTF_Font* face = TTF_OpenFont(font.c_str(), shown.size);
        SDL_Surface* image = TTF_RenderUTF8_Blended(face, shown.text.c_str(), shown.colour);
        SDL_Rect place{shown.at.x, shown.at.y, 0, 0};
        SDL_BlitSurface(image, nullptr, expected.get(), &place);
        SDL_FreeSurface(image);
        TTF_CloseFont(face);
    }
    return expected;
}

}  // namespace zobrik::testing
