#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <vector>

#include "render/screen.h"
#include "support/offscreen_screen.h"

namespace zobrik::testing {

// The real screen on plain surfaces, and what it should show, painted independently.
class ScreenTest : public ::testing::Test {
  public:
    OffscreenScreen offscreen;
    Screen& screen = offscreen.screen;

    SurfacePtr expected_window(const std::vector<ShownText>& texts) const {
        return testing::expected_window(screen, texts);
    }

    // Compares the window with `expected` over `area`, naming the first pixel that differs.
    ::testing::AssertionResult window_shows(const SDL_Surface* expected, SDL_Rect area) const {
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) {
                if (pixel(screen.picture, x, y) != pixel(expected, x, y)) {
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") differs";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
};

// The side panel, right of the playfield and its frame.
inline constexpr SDL_Rect SIDE_PANEL{275, 0, 155, 540};

}  // namespace zobrik::testing
