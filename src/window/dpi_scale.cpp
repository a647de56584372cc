#include <algorithm>
#include <cmath>

#include "window/display.h"

namespace zobrik {

int scale_of_dpi(double dpi) {
    if (!std::isfinite(dpi) || dpi < 48 || dpi > 960) {
        return 1;
    }
    return std::max(1, static_cast<int>(dpi / 96));
}

}  // namespace zobrik
