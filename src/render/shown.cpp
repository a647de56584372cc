#include "render/shown.h"

namespace zobrik {

PlayfieldLook playfield_look(const GameState& state) {
    PlayfieldLook look{};
    const auto square = [&](Cell cell) -> SquareLook& { return look[cell.x * H + cell.y]; };
    for (const Cell cell : state.figure) {
        if (is_inside(cell)) {  // a cell above the field is not drawn
            square(cell) = {SquareLook::Kind::cell, state.colour};
        }
    }
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            if (const auto& settled = state.field[y][x]) {
                square({x, y}) = {SquareLook::Kind::cell, *settled};
            }
        }
    }
    return look;
}

}  // namespace zobrik
