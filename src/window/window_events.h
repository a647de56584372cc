#pragma once

#include <optional>

namespace zobrik {

// What the desktop did to the window in one frame.
struct WindowEvents {
    bool close_requested = false;
    // The desktop gave the window another size (maximised it, say): the picture keeps its own.
    bool resized = false;
    // The display lost what the window showed, or part of it: the whole is presented again.
    bool exposed = false;
    // The window went to another display, which may have another scale.
    bool display_changed = false;
    // The window came in sight (shown, restored) or went out of it (minimised, hidden): the
    // latest of these in the frame, if any.
    std::optional<bool> in_sight;
};

}  // namespace zobrik
