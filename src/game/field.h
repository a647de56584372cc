#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace zobrik {

inline constexpr int COLUMNS = 10;  // counted from the left
inline constexpr int ROWS = 20;     // counted from the top

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// Signed, because a figure stands partly outside the field while a move is tried.
struct Cell {
    int x = 0;
    int y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Cell 0 is the pivot of a turn; the fit test visits the cells in this order.
using Figure = std::array<Cell, 4>;

// An empty cell holds no colour; a settled cell keeps the colour of its figure.
using Row = std::array<std::optional<Colour>, COLUMNS>;
using Field = std::array<Row, ROWS>;  // field[y][x]

inline bool is_inside(Cell cell) {
    return cell.x >= 0 && cell.x < COLUMNS && cell.y >= 0 && cell.y < ROWS;
}

}  // namespace zobrik
