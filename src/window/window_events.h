#pragma once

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
};

}  // namespace zobrik
