#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "render/geometry.h"

// The row loops that each system's pixel_rows file compiles for its processors.
namespace zobrik::pixel_rows {

// 32 bytes of pixels, moved in one where the processor has 32-byte moves (AVX2), else in parts.
using Chunk = Uint32 __attribute__((vector_size(32)));
constexpr int CHUNK = sizeof(Chunk);

// A row of a width known when this is compiled is filled or copied in a few chunks, the last
// overlapping the one before where the row is no whole number of chunks, without a call: a grid
// square's and a cell's rows are most of what frames fill and copy. Always inlined, so that each
// processor's version of the row loops has them in its own moves.
template <int Width>
[[gnu::always_inline]] inline void fill_row(Uint8* row, const Chunk& chunk) {
    constexpr int bytes = Width * 4;
    static_assert(bytes >= CHUNK);
    for (int at = 0; at + CHUNK <= bytes; at += CHUNK) {
        std::memcpy(row + at, &chunk, CHUNK);
    }
    if constexpr (bytes % CHUNK != 0) {
        std::memcpy(row + bytes - CHUNK, &chunk, CHUNK);
    }
}

template <int Width>
[[gnu::always_inline]] inline void copy_row(const Uint8* from, Uint8* to) {
    constexpr int bytes = Width * 4;
    static_assert(bytes >= CHUNK);
    Chunk chunk;
    for (int at = 0; at + CHUNK <= bytes; at += CHUNK) {
        std::memcpy(&chunk, from + at, CHUNK);
        std::memcpy(to + at, &chunk, CHUNK);
    }
    if constexpr (bytes % CHUNK != 0) {
        std::memcpy(&chunk, from + bytes - CHUNK, CHUNK);
        std::memcpy(to + bytes - CHUNK, &chunk, CHUNK);
    }
}

// Rows of a width known when this is compiled (an integral_constant).
template <int Width>
[[gnu::always_inline]] inline void fill(Uint8* row, int pitch, int rows,
                                        std::integral_constant<int, Width>, Uint32 colour) {
    Chunk chunk{};
    chunk += colour;
    for (int y = 0; y < rows; ++y, row += pitch) {
        fill_row<Width>(row, chunk);
    }
}

template <int Width>
[[gnu::always_inline]] inline void copy(const Uint8* from, int from_pitch, Uint8* to, int to_pitch,
                                        int rows, std::integral_constant<int, Width>) {
    for (int y = 0; y < rows; ++y, from += from_pitch, to += to_pitch) {
        copy_row<Width>(from, to);
    }
}

// A square of a side known when this is compiled, the rows one after another with no loop: a
// cell's row is three moves, to which a loop's own steps would add half as many again. The cell's
// 23 x 23 is what a busy frame fills and copies most.
template <int Side, int... Row>
[[gnu::always_inline]] inline void fill(Uint8* row, int pitch, std::integer_sequence<int, Row...>,
                                        Uint32 colour) {
    Chunk chunk{};
    chunk += colour;
    (fill_row<Side>(row + Row * pitch, chunk), ...);
}

template <int Side, int... Row>
[[gnu::always_inline]] inline void copy(const Uint8* from, int from_pitch, Uint8* to, int to_pitch,
                                        std::integer_sequence<int, Row...>) {
    (copy_row<Side>(from + Row * from_pitch, to + Row * to_pitch), ...);
}

// Rows of any other width, which only whole pictures have. Out of line: kept in, their calls to
// the C library would have every copy of a cell save and restore registers first.
[[gnu::noinline]] inline void fill(Uint8* row, int pitch, int rows, int width, Uint32 colour) {
    for (int y = 0; y < rows; ++y, row += pitch) {
        std::fill_n(reinterpret_cast<Uint32*>(row), width, colour);
    }
}

[[gnu::noinline]] inline void copy(const Uint8* from, int from_pitch, Uint8* to, int to_pitch,
                                   int rows, int width) {
    for (int y = 0; y < rows; ++y, from += from_pitch, to += to_pitch) {
        std::memcpy(to, from, static_cast<std::size_t>(width) * 4);
    }
}

using SquareWidth = std::integral_constant<int, TILE>;
using CellWidth = std::integral_constant<int, TILE - 2>;

using CellRows = std::make_integer_sequence<int, CellWidth::value>;

[[gnu::always_inline]] inline void fill_of_any_width(Uint8* row, int pitch, int rows, int width,
                                                     Uint32 colour) {
    if (width == CellWidth::value && rows == CellWidth::value) {
        fill<CellWidth::value>(row, pitch, CellRows{}, colour);
    } else if (width == CellWidth::value) {
        fill(row, pitch, rows, CellWidth{}, colour);
    } else if (width == SquareWidth::value) {
        fill(row, pitch, rows, SquareWidth{}, colour);
    } else {
        fill(row, pitch, rows, width, colour);
    }
}

[[gnu::always_inline]] inline void copy_of_any_width(const Uint8* from, int from_pitch, Uint8* to,
                                                     int to_pitch, int rows, int width) {
    if (width == CellWidth::value && rows == CellWidth::value) {
        copy<CellWidth::value>(from, from_pitch, to, to_pitch, CellRows{});
    } else if (width == SquareWidth::value) {
        copy(from, from_pitch, to, to_pitch, rows, SquareWidth{});
    } else if (width == CellWidth::value) {
        copy(from, from_pitch, to, to_pitch, rows, CellWidth{});
    } else {
        copy(from, from_pitch, to, to_pitch, rows, width);
    }
}

}  // namespace zobrik::pixel_rows
