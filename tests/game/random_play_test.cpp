#include <gtest/gtest.h>

#include "game/frame_rules.h"
#include "game/full_rows.h"
#include "support/game_invariants.h"

namespace zobrik {
namespace {

// Seeded games of random keys through the rules in the frame's order, game over after game over.
TEST(RandomPlayTest, KeepsTheInvariantsAndScoresEveryPassByItsRows) {
    int games_over = 0;
    int rows_removed = 0;
    for (unsigned seed = 0; seed < 40; ++seed) {
        Rng rng(seed);
        std::uniform_int_distribution<int> key(0, 7);
        GameState state = new_game(rng);
        for (int frame = 0; frame < 5000; ++frame) {
            const int keys = key(rng);
            const PlayerRequests requests{keys == 1 ? -1 : keys == 2 ? 1 : 0, keys == 3, keys == 7};
            const int score_before = state.score;
            const bool over = play_frame(state, requests, rng);
            ASSERT_EQ(state.score - score_before, POINTS_FOR_ROWS[state.rows_cleared]);
            rows_removed += state.rows_cleared;
            if (over) {
                reset_game(state);
                ++games_over;
            }
            ASSERT_EQ(testing::broken_invariant(state), "")
                << "seed " << seed << ", frame " << frame;
        }
    }
    EXPECT_GT(games_over, 40) << "the games reach the top";
    EXPECT_GT(rows_removed, 0) << "and some rows are cleared on the way";
}

}  // namespace
}  // namespace zobrik
