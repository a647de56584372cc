#include "render/pixel_rows.h"

#include "render/pixel_rows_of_width.h"

namespace zobrik {

void fill_rows(Uint8* row, int pitch, int rows, int width, Uint32 colour) {
    pixel_rows::fill_of_any_width(row, pitch, rows, width, colour);
}

void copy_rows(const Uint8* from, int from_pitch, Uint8* to, int to_pitch, int rows, int width) {
    pixel_rows::copy_of_any_width(from, from_pitch, to, to_pitch, rows, width);
}

}  // namespace zobrik
