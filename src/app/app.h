#pragma once

#include "app/events.h"
#include "app/frame_limiter.h"
#include "app/startup_error.h"
#include "app/window_pixels.h"
#include "game/game_state.h"
#include "game/random.h"
#include "record/record_keeper.h"
#include "render/screen.h"
#include "render/sdl_handles.h"

namespace zobrik {

// Shuts the media library down once everything made with it is gone.
struct SdlSession {
    bool active = false;
    SdlSession() = default;
    SdlSession(SdlSession&& other) noexcept;
    SdlSession& operator=(SdlSession&&) = delete;
    ~SdlSession();
};

// Whether frames are presented: a window whose size changed has a new surface, which a frame must
// have drawn whole before it is shown.
enum class Showing { yes, from_next_frame };

// The picture's place in the window's pixels, at this corner of them (not the window's while the
// window is larger than the picture) and at this whole scale. At 1x the picture is drawn on
// through a view of that place; larger, on a surface of its own that is copied there scaled.
struct WindowView {
    std::unique_ptr<WindowPixels> pixels;
    SurfacePtr picture;
    SDL_Surface* surface = nullptr;  // the pixels'
    SDL_Point at{};
    int scale = 1;
};

// Everything the frame loop owns for the whole run. Start-up makes the members in an order of its
// own (the record keeper before the media library, the window before the screen drawn into it).
// The declaration order is what matters: the members are destroyed in its reverse, so the fonts
// and surfaces go before the window and before SDL_ttf and SDL quit, and the game controllers are
// closed before SDL quits. The record keeper goes first; its stores never touch SDL.
struct App {
    SdlSession sdl;
    Gamepads gamepads;
    WindowPtr window;
    WindowView window_view;
    Screen screen;
    FrameLimiter limiter;
    Rng rng;
    GameState state;
    RecordKeeper record;
    Showing showing = Showing::yes;
};

// Starts the media library, opens the window, then loads the images and the font from the
// working directory and draws the first two figures. Throws StartupError, with everything made
// so far undone, when any of it fails.
App start_up();

// Puts what changed in the window's pixels on screen, unless showing is held off; nothing when
// nothing changed.
void present(App& app);

// After the window's size changed, draws on its new surface, the picture in the middle; after the
// display lost the window's picture, presents it whole.
void follow_window(App& app, const WindowEvents& events);

}  // namespace zobrik
