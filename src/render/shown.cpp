#include "render/shown.h"

#include <cstring>
#include <type_traits>

namespace zobrik {

static_assert(std::has_unique_object_representations_v<SquareLook>,
              "a look's bytes are all of its value, so that looks compare as bytes");

bool are_alike(const PlayfieldLook& a, const PlayfieldLook& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

PlayfieldLook playfield_look(const GameState& state) {
    PlayfieldLook look{};
    const auto square = [&](Cell cell) -> SquareLook& { return look[grid_index(cell)]; };
    for (const Cell cell : state.figure) {
        if (is_inside(cell)) {  // a cell above the field is not drawn
            square(cell) = {SquareLook::Kind::cell, state.colour};
        }
    }
    for (int x = 0; x < COLUMNS; ++x) {
        for (int y = 0; y < ROWS; ++y) {
            if (const auto& settled = state.field[y][x]) {
                square({x, y}) = {SquareLook::Kind::cell, *settled};
            }
        }
    }
    return look;
}

}  // namespace zobrik
