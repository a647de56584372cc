#pragma once

#include <SDL.h>

namespace zobrik {

// Rows of 32-bit pixels, `pitch` bytes apart, filled or copied: the work of every fill and copy
// the frames make.
void fill_rows(Uint8* row, int pitch, int rows, int width, Uint32 colour);
void copy_rows(const Uint8* from, int from_pitch, Uint8* to, int to_pitch, int rows, int width);

}  // namespace zobrik
