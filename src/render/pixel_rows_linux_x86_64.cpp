#include "render/pixel_rows.h"

#include "render/pixel_rows_of_width.h"

namespace zobrik {

// Each is compiled twice: for processors with AVX2, which move a cell's row of 92 bytes in three
// 32-byte moves instead of six of 16 (about half the instructions of a frame's drawing), and for
// any x86-64 processor. The program's loader picks one at start-up, by what the processor can do.

[[gnu::target_clones("avx2", "default")]] void fill_rows(Uint8* row, int pitch, int rows, int width,
                                                         Uint32 colour) {
    pixel_rows::fill_of_any_width(row, pitch, rows, width, colour);
}

[[gnu::target_clones("avx2", "default")]] void copy_rows(const Uint8* from, int from_pitch,
                                                         Uint8* to, int to_pitch, int rows,
                                                         int width) {
    pixel_rows::copy_of_any_width(from, from_pitch, to, to_pitch, rows, width);
}

}  // namespace zobrik
