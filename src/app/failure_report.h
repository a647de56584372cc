#pragma once

#include <string>

namespace zobrik {

// Tells the player why the game could not start or cannot go on: one line on the standard error.
// Where that goes nowhere (a program started from the Windows desktop has no console), in a
// message box instead.
void report_failure(const std::string& message);

}  // namespace zobrik
