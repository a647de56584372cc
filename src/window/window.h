#pragma once

#include <SDL.h>

#include <memory>

#include "render/screen.h"
#include "render/sdl_handles.h"
#include "window/window_events.h"
#include "window/window_pixels.h"

namespace zobrik {

// The picture's place in the window's pixels, in their middle, at a whole scale; in a window too
// small for it even at 1x, shrunk to fit whole. At 1x the picture is drawn on through a view of
// that place; otherwise on a surface of its own that is copied there. The pixels are taken anew
// whenever the window's size changes, and nothing points into the old ones after: SDL frees them.
struct WindowView {
    std::unique_ptr<WindowPixels> pixels;
    SurfacePtr picture;
    SDL_Surface* surface = nullptr;  // the pixels'; none while the window has nothing to draw on
    SDL_Rect place{};                // the picture's, on the surface
    int scale = 1;                   // 0: shrunk to the place
};

// What the window's pixels need before a frame is shown. A change that the events bring is
// applied at the start of the next frame, before it composites anything.
enum class WindowState {
    // The screen shows what was presented: a frame presents only what it changed.
    up_to_date,
    // The window has another size: it gets new pixels, on which the next frame draws everything.
    resized,
    // The screen lost what it showed (an expose, a restore), or the window has new pixels: the
    // next present shows the whole window, the black around the picture too.
    shown_whole,
};

// The game's window: SDL's, its pixels and what they need. The members are destroyed in the
// reverse of their order here: the pixels before the window they belong to.
struct GameWindow {
    WindowPtr handle;
    WindowView view;
    WindowState state = WindowState::shown_whole;
};

// The window's size as it opens, before it is shown. A window of any size (X11's, Wayland's)
// opens at the largest whole scale up to the desktop's at which it fits the display's usable area,
// or, where even 1x does not fit, at the picture shrunk to fit there in its own shape. It has no
// minimum and no maximum: the desktop and the player may give it any size after (maximised,
// fullscreen, tiled, dragged), and the picture stays whole in it. A window of a fixed size
// (Windows') is fitted to the scale as below.
void size_for_opening(SDL_Window* window);

// Once the window is shown: a window of any size that does not fit the usable area together with
// the frame that the desktop drew around it (a title bar) is made smaller to fit with it, in the
// picture's shape, in the middle of that area.
void fit_frame_to_display(SDL_Window* window);

// A window of a fixed size at the largest whole scale up to the desktop's at which it fits the
// display's usable area: never smaller than the picture scaled, as far as the desktop lets it, and
// of that size when the scale changes (on another display). A window of any size keeps the size it
// has.
void fit_to_scale(SDL_Window* window);

// The window's pixels, black, and the picture to draw on. A window that has nothing to draw on
// gets a view with no surface, whose picture is a surface of its own in this format (none for a
// null format).
WindowView window_view(SDL_Window* window, const SDL_PixelFormat* format);

// What the frame's events did to the window: a new display may have another scale, a new size
// needs new pixels, lost pixels are shown again, and the screensaver waits while the window is in
// sight.
void note_window_events(GameWindow& window, const WindowEvents& events);

// At the start of a frame: after a change of size, the window's new pixels, which the screen is
// then drawn on whole. Throws std::runtime_error, saying so, where none can be had (memory ran
// out): the game cannot go on.
void follow_window(GameWindow& window, Screen& screen);

// Puts what changed in the picture on the window's pixels and on screen: the whole window when
// its state asks for it, nothing when nothing changed.
void present(GameWindow& window, Screen& screen);

}  // namespace zobrik
