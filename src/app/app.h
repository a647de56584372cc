#pragma once

#include "app/events.h"
#include "app/frame_limiter.h"
#include "app/panel_words.h"
#include "game/game_state.h"
#include "game/random.h"
#include "record/record_keeper.h"
#include "render/screen.h"
#include "render/sdl_handles.h"
#include "window/display.h"
#include "window/startup_error.h"
#include "window/window.h"

namespace zobrik {

// Shuts the media library down once everything made with it is gone.
struct SdlSession {
    bool active = false;
    SdlSession() = default;
    SdlSession(SdlSession&& other) noexcept;
    SdlSession& operator=(SdlSession&&) = delete;
    ~SdlSession();
};

// Everything the frame loop owns for the whole run. Start-up makes the members in an order of its
// own (the record keeper before the media library, the window before the screen drawn into it).
// The declaration order is what matters: the members are destroyed in its reverse, so the fonts
// and surfaces go before the window and before SDL_ttf and SDL quit, and the game controllers are
// closed before SDL quits. The record keeper goes first; its stores never touch SDL. The display's
// watch goes last: the X library may report to it until SDL has quit.
struct App {
    std::unique_ptr<DisplayWatch> display;
    SdlSession sdl;
    Gamepads gamepads;
    GameWindow window;
    Screen screen;
    FrameLimiter limiter;
    // The rules' own generator, and the end-of-game mosaic's apart from it: a game seeded through
    // the first plays the same whatever the mosaic draws.
    Rng rng;
    Rng mosaic_colours;
    GameState state;
    RecordKeeper record;
    PanelWords said;
};

// Starts the media library, opens the window, then loads the images and the font from the
// working directory and draws the first two figures. Stops the start-up when any of it fails (on a
// desktop by throwing StartupError, with everything made so far undone).
App start_up();

}  // namespace zobrik
