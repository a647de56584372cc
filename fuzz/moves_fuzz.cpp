// Any sequence of key requests played through the rules, frame by frame, with the game's
// invariants checked after every frame. The first eight bytes seed the generator; every byte
// after them is one frame: bits 0-1 the sideways key, bit 2 Up, bit 3 Down.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz_input.h"
#include "game/frame_rules.h"
#include "game/full_rows.h"
#include "support/game_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zobrik;
    const std::optional<std::uint64_t> seed = fuzz::take_header<std::uint64_t>(data, size);
    if (!seed) {
        return 0;
    }
    Rng rng(static_cast<Rng::result_type>(*seed ^ (*seed >> 32)));
    GameState state = new_game(rng);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t keys = data[i];
        const PlayerRequests requests{(keys & 3) == 1   ? -1
                                      : (keys & 3) == 2 ? 1
                                                        : 0,
                                      (keys & 4) != 0, (keys & 8) != 0};
        const int score_before = state.score;
        const bool over = play_frame(state, requests, rng);
        fuzz::check(state.rows_cleared >= 0 && state.rows_cleared <= 4 &&
                    state.score ==
                        score_before +
                            POINTS_FOR_ROWS[static_cast<std::size_t>(state.rows_cleared)]);
        if (over) {
            reset_game(state);
        }
        fuzz::check(testing::broken_invariant(state).empty());
    }
    return 0;
}
