#pragma once

#include <string>

namespace zobrik {

// When the game failed: before it could start, or as it played.
enum class FailureTime { at_start, in_play };

// Tells the player why the game could not start or cannot go on: on the standard error, what the
// close said of the record (lines, each with its line end) and then one line with the failure.
// Where that goes nowhere (a program started from the Windows desktop has no console), in a
// message box instead, titled by when it failed.
void report_failure(FailureTime when, const std::string& message, const std::string& closing = {});

}  // namespace zobrik
