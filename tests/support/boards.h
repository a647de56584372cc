#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/field.h"

namespace zobrik::testing {

// A copy of the figure moved by (dx, dy) cells.
inline Figure moved(Figure figure, int dx, int dy) {
    for (Cell& cell : figure) {
        cell.x += dx;
        cell.y += dy;
    }
    return figure;
}

// A field drawn as text, one string per row: '.' is an empty cell, any other letter a settled
// cell whose colour is made from the letter, so that cells can be followed as rows drop.
// The rows given are the bottom rows of the field.
inline Colour colour_of(char letter) {
    const auto c = static_cast<std::uint8_t>(letter);
    return {c, static_cast<std::uint8_t>(255 - c), static_cast<std::uint8_t>(c / 2 + 30)};
}

inline Field field_from(const std::vector<std::string_view>& rows) {
    Field field{};
    const int top = ROWS - static_cast<int>(rows.size());
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < COLUMNS; ++x) {
            if (rows[y][x] != '.') {
                field[top + y][x] = colour_of(rows[y][x]);
            }
        }
    }
    return field;
}

// The bottom `count` rows of a field as text, in the letters field_from takes; '?' marks a
// colour that no letter makes.
inline std::vector<std::string> rows_of(const Field& field, int count) {
    std::vector<std::string> rows;
    for (int y = ROWS - count; y < ROWS; ++y) {
        std::string row;
        for (int x = 0; x < COLUMNS; ++x) {
            char letter = '.';
            if (const auto& cell = field[y][x]) {
                letter = '?';
                for (int c = 'A'; c <= 'z'; ++c) {
                    if (colour_of(static_cast<char>(c)) == *cell) {
                        letter = static_cast<char>(c);
                    }
                }
            }
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace zobrik::testing
