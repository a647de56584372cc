#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "game/figures.h"
#include "game/frame_rules.h"
#include "render/end_mosaic.h"
#include "render/record_display.h"
#include "render/scaled.h"
#include "render/scene.h"
#include "support/offscreen_screen.h"

namespace zobrik {
namespace {

// The same games drawn twice: on `whole`, told before every frame that nothing is known of its
// surfaces, so that it draws everything, as the game once did in every frame; and on `changes`,
// which draws only what changed and presents only that. What a player sees of `changes` is
// `seen`: only the presented areas are copied there, at the desktop's scale (the parameter).
// After every present it must be `whole`'s window at that scale, pixel for pixel.
class DifferentialTest : public ::testing::TestWithParam<int> {
  protected:
    const int scale = GetParam();
    testing::OffscreenScreen whole;
    testing::OffscreenScreen changes;
    SurfacePtr seen = scaled_window();
    SurfacePtr expected = scaled_window();
    long presents = 0;

    SurfacePtr scaled_window() const {
        return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(
            0, WINDOW_SIZE.x * scale, WINDOW_SIZE.y * scale, 32, SDL_PIXELFORMAT_RGB888));
    }

    // Presents both; false when the player would see a difference.
    bool present() {
        take_changes(whole.screen);
        for (const SDL_Rect area : take_changes(changes.screen)) {
            copy_scaled(changes.window.get(), area, seen.get(), {0, 0}, scale);
        }
        SDL_Surface* shown = whole.window.get();
        if (scale > 1) {
            copy_scaled(shown, {0, 0, WINDOW_SIZE.x, WINDOW_SIZE.y}, expected.get(), {0, 0}, scale);
            shown = expected.get();
        }
        ++presents;
        return testing::same_pixels(seen.get(), shown,
                                    {0, 0, WINDOW_SIZE.x * scale, WINDOW_SIZE.y * scale});
    }

    // Long games at 1x; scaled, where only the areas' places are new, one.
    unsigned seeds() const { return scale == 1 ? 3 : 1; }

    // What happens when the window gets a new surface: its pixels are anything at all, and the
    // frame in which that happens is not presented.
    void replace_window_surface() {
        SDL_FillRect(changes.window.get(), nullptr,
                     SDL_MapRGB(changes.window->format, 255, 0, 255));
        forget_window(changes.screen);
        take_changes(changes.screen);
    }
};

TEST_P(DifferentialTest, LongRandomGamesLookTheSameDrawnWholeAndDrawnByTheirChanges) {
    for (unsigned seed = 1; seed <= seeds(); ++seed) {
        Rng rng(seed);
        std::mt19937 keys(seed * 7919);
        std::uniform_int_distribution<int> key(0, 9);
        std::uniform_int_distribution<int> event(0, 150);
        GameState state = new_game(rng);
        std::optional<std::string> record = "1500";
        int games_over = 0;
        for (int frame = 0; frame < 2500; ++frame) {
            whole.screen.shown = Shown{};
            composite_backgrounds(whole.screen);
            composite_backgrounds(changes.screen);
            const int happening = event(keys);
            if (happening == 3) {
                replace_window_surface();
            }

            const int pressed = key(keys);
            const PlayerRequests requests{pressed == 1   ? -1
                                          : pressed == 2 ? 1
                                                         : 0,
                                          pressed == 4, pressed == 3};
            const bool over = play_frame(state, requests, rng);
            if (happening == 0) {
                record = std::nullopt;  // the record could not be read
            } else if (happening == 1) {
                record = std::to_string(frame) + "\n";  // edited from outside
            }

            for (testing::OffscreenScreen* screen : {&whole, &changes}) {
                draw_scene(screen->screen, state);
                draw_record(screen->screen, shown_record(record).value_or(""));
            }
            if (over) {
                reset_game(state);
                ++games_over;
                for (std::size_t square = 0; square < whole.screen.grid.size(); ++square) {
                    const Colour colour = random_colour(rng);
                    cover_square(whole.screen, square, colour);
                    cover_square(changes.screen, square, colour);
                    ASSERT_TRUE(present())
                        << "seed " << seed << ", frame " << frame << ", mosaic square " << square;
                }
            }
            if (happening == 2) {  // the display lost its copy: the window is presented whole
                SDL_FillRect(seen.get(), nullptr, SDL_MapRGB(seen->format, 255, 0, 255));
                changes.screen.shown.changed.push_back({0, 0, WINDOW_SIZE.x, WINDOW_SIZE.y});
            }
            if (happening == 3) {
                take_changes(whole.screen);  // as the game holds off showing this frame
                take_changes(changes.screen);
            } else {
                ASSERT_TRUE(present()) << "seed " << seed << ", frame " << frame;
            }
        }
        EXPECT_GT(games_over, 3) << "seed " << seed << ": games ended, mosaics were drawn";
    }
    EXPECT_GT(presents, 2300 * seeds());
}

TEST_P(DifferentialTest, AFrameInWhichNothingChangedPresentsNothing) {
    Rng rng(4);
    GameState state = new_game(rng);
    for (int frame = 0; frame < 3; ++frame) {
        composite_backgrounds(changes.screen);
        draw_scene(changes.screen, state);
        draw_record(changes.screen, "900");
        take_changes(changes.screen);
    }
    composite_backgrounds(changes.screen);
    draw_scene(changes.screen, state);
    draw_record(changes.screen, "900");
    EXPECT_TRUE(take_changes(changes.screen).empty());
}

INSTANTIATE_TEST_SUITE_P(AtTheDesktopsScale, DifferentialTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "Scale" + std::to_string(info.param); });

}  // namespace
}  // namespace zobrik
