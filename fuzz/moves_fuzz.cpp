// Any sequence of key requests played through the rules, frame by frame, with the game's
// invariants checked after every frame. The first eight bytes seed the generator; every byte
// after them is one frame: bits 0-1 the sideways key, bit 2 Up, bit 3 Down.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "fuzz_input.h"
#include "game/full_rows.h"
#include "game/game_over.h"
#include "game/moves.h"

namespace {

using namespace zobrik;
using fuzz::check;

bool is_made_colour(Colour c) {
    return std::min({c.r, c.g, c.b}) >= 30;
}

void check_invariants(const GameState& state) {
    for (const Figure* figure : {&state.figure, &state.next_figure}) {
        std::array<std::pair<int, int>, 4> cells{};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Cell cell = (*figure)[i];
            check(cell.x >= 0 && cell.x < W);
            check(cell.y >= -1 && cell.y < H);  // a turn lifts a cell at most one row above
            cells[i] = {cell.x, cell.y};
        }
        std::sort(cells.begin(), cells.end());
        check(std::adjacent_find(cells.begin(), cells.end()) == cells.end());
    }
    check(is_made_colour(state.color) && is_made_colour(state.next_color));
    for (const Row& row : state.field) {
        for (const auto& cell : row) {
            check(!cell || is_made_colour(*cell));
        }
    }
    check(state.anim_limit == NORMAL_LIMIT || state.anim_limit == FAST_LIMIT);
    check(state.lines >= 0 && state.lines <= 4);
    check(!is_game_over(state));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<std::uint64_t> seed = fuzz::take_header<std::uint64_t>(data, size);
    if (!seed) {
        return 0;
    }
    Rng rng(static_cast<Rng::result_type>(*seed ^ (*seed >> 32)));
    GameState state = new_game(rng);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t keys = data[i];
        const int dx = (keys & 3) == 1 ? -1 : (keys & 3) == 2 ? 1 : 0;
        const int score_before = state.score;
        if ((keys & 8) != 0) {
            start_fast_drop(state);
        }
        shift(state, dx);
        gravity_step(state, rng);
        if ((keys & 4) != 0) {
            turn(state);
        }
        remove_full_rows(state);
        check(state.score == score_before + scores[static_cast<std::size_t>(state.lines)]);
        if (is_game_over(state)) {
            reset_game(state);
        }
        check_invariants(state);
    }
    return 0;
}
