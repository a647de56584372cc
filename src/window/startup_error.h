#pragma once

#include <stdexcept>
#include <string>

namespace zobrik {

// A start-up failure; its message names what failed and why.
struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Stops the start-up, for this reason. On a desktop it throws StartupError, which the program
// reports once what the start-up made is undone. The page is built without C++ exceptions: with
// them every call that a destructor follows goes out through JavaScript and back, and each is a
// place where the game could be suspended, which doubles the program to download. There the reason
// is told at once and the program ends.
[[noreturn]] void fail_start_up(const std::string& why);

}  // namespace zobrik
