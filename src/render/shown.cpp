#include "render/shown.h"

#include <algorithm>

namespace zobrik {

PlayfieldLook playfield_look(const GameState& state) {
    PlayfieldLook look{};
    for (int x = 0; x < COLUMNS; ++x) {
        for (int y = 0; y < ROWS; ++y) {
            if (const auto& settled = state.field[y][x]) {
                look[grid_index({x, y})] = {SquareLook::Kind::cell, *settled};
            }
        }
    }
    for (const Cell cell : state.figure) {
        if (is_inside(cell)) {  // a cell above the field is not drawn
            look[grid_index(cell)] = square_look(state, cell);
        }
    }
    return look;
}

SquareLook square_look(const GameState& state, Cell cell) {
    if (const auto& settled = state.field[cell.y][cell.x]) {
        return {SquareLook::Kind::cell, *settled};
    }
    if (std::find(state.figure.begin(), state.figure.end(), cell) != state.figure.end()) {
        return {SquareLook::Kind::cell, state.colour};
    }
    return {};
}

}  // namespace zobrik
