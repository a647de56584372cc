#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "game/frame_rules.h"
#include "render/end_mosaic.h"
#include "render/record_display.h"
#include "render/scene.h"
#include "support/offscreen_screen.h"

namespace zobrik {
namespace {

// The same games drawn twice: on `whole`, told before every frame that nothing is known of its
// surfaces, so that it draws everything, as the game once did in every frame; and on `changes`,
// which draws only what changed and presents only that. What a player sees of `changes` is
// `seen`: only the presented areas are copied there. After every present it must be `whole`'s
// window, pixel for pixel.
class DifferentialTest : public ::testing::Test {
  protected:
    testing::OffscreenScreen whole;
    testing::OffscreenScreen changes;
    SurfacePtr seen{SDL_CreateRGBSurfaceWithFormat(0, WINDOW_SIZE.x, WINDOW_SIZE.y, 32,
                                                   SDL_PIXELFORMAT_RGB888)};
    long presents = 0;

    // Presents both; false when the player would see a difference.
    bool present() {
        take_changes(whole.screen);
        for (SDL_Rect area : take_changes(changes.screen)) {
            SDL_Rect place = area;
            SDL_BlitSurface(changes.window.get(), &area, seen.get(), &place);
        }
        ++presents;
        return testing::same_pixels(seen.get(), whole.window.get(),
                                    {0, 0, WINDOW_SIZE.x, WINDOW_SIZE.y});
    }

    // What happens when the window gets a new surface: its pixels are anything at all, and the
    // frame in which that happens is not presented.
    void replace_window_surface() {
        SDL_FillRect(changes.window.get(), nullptr,
                     SDL_MapRGB(changes.window->format, 255, 0, 255));
        forget_window(changes.screen);
        take_changes(changes.screen);
    }
};

TEST_F(DifferentialTest, LongRandomGamesLookTheSameDrawnWholeAndDrawnByTheirChanges) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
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
                draw_record(screen->screen, record);
            }
            if (over) {
                reset_game(state);
                ++games_over;
                for (std::size_t square = 0; square < whole.screen.grid.size(); ++square) {
                    Rng same_colours = rng;
                    cover_square(whole.screen, square, same_colours);
                    cover_square(changes.screen, square, rng);
                    ASSERT_TRUE(present())
                        << "seed " << seed << ", frame " << frame << ", mosaic square " << square;
                }
            }
            if (happening == 2) {
                mark_window_changed(changes.screen);  // the display lost its copy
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
    EXPECT_GT(presents, 7000);
}

TEST_F(DifferentialTest, AFrameInWhichNothingChangedPresentsNothing) {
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

}  // namespace
}  // namespace zobrik
