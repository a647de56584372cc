#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string_view>

#include "game/board.h"
#include "render/geometry.h"
#include "render/screen.h"
#include "render/text.h"

namespace zobrik::testing {

// A screen drawn on plain SDL surfaces in the window's usual pixel format, with the real images
// and font of the staged game folder. No display is needed.
class ScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0) << IMG_GetError();
    }
    static void TearDownTestSuite() {
        IMG_Quit();
        TTF_Quit();
    }

    ScreenTest() {
        screen.sc = window.get();
        screen.game_sc = make_playfield(screen.sc);
        const std::filesystem::path here = std::filesystem::current_path();
        std::filesystem::current_path(ZOBRIK_GAME_DIR);
        load_assets(screen);
        std::filesystem::current_path(here);
    }

    SurfacePtr window{SDL_CreateRGBSurfaceWithFormat(0, RES.x, RES.y, 32, SDL_PIXELFORMAT_RGB888)};
    Screen screen;

    static Colour pixel(const SDL_Surface* surface, int x, int y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32 value = 0;
        std::memcpy(&value, row + x * 4, sizeof value);
        Colour c;
        SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
        return c;
    }

    static bool is_filled(const SDL_Surface* surface, SDL_Rect rect, Colour colour) {
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            for (int x = rect.x; x < rect.x + rect.w; ++x) {
                if (pixel(surface, x, y) != colour) {
                    return false;
                }
            }
        }
        return true;
    }

    // A copy of the window background with the text blended over it at `at`, as the screen
    // should show it.
    SurfacePtr background_with_text(std::string_view text, TTF_Font* font, SDL_Color colour,
                                    SDL_Point at) const {
        SurfacePtr expected(SDL_ConvertSurface(screen.bg.get(), screen.sc->format, 0));
        const SurfacePtr image = render_text(font, text, colour);
        draw_text(expected.get(), image.get(), at);
        return expected;
    }

    // Compares the window with `expected` over `rect`, and finds the text's colour itself there.
    ::testing::AssertionResult shows_text(const SDL_Surface* expected, SDL_Rect rect,
                                          SDL_Color colour) const {
        bool colour_seen = false;
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            for (int x = rect.x; x < rect.x + rect.w; ++x) {
                const Colour seen = pixel(screen.sc, x, y);
                if (seen != pixel(expected, x, y)) {
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") differs";
                }
                colour_seen = colour_seen || seen == Colour{colour.r, colour.g, colour.b};
            }
        }
        if (!colour_seen) {
            return ::testing::AssertionFailure() << "the text's colour is nowhere in the area";
        }
        return ::testing::AssertionSuccess();
    }
};

}  // namespace zobrik::testing
