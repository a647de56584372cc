#pragma once

#include <stdexcept>

namespace zobrik {

// A start-up failure; its message names what failed and why.
struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace zobrik
