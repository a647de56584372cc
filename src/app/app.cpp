#include "app/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/assets.h"
#include "app/process.h"
#include "record/record_place.h"
#include "render/icon.h"
#include "render/scene.h"
#include "window/display.h"
#include "window/video_driver.h"

namespace zobrik {
namespace {

constexpr int WINDOW_ICON_SIZE = 64;

// The video driver SDL was asked for, or all it knows when none was.
std::string requested_video_driver() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && *asked != '\0' ? "the " + std::string(asked) + " video driver"
                                              : "every video driver SDL has";
}

// A start-up failure of the media library, with its reason. The reason is SDL's last error text,
// which any later call into SDL may replace: it is taken first.
[[noreturn]] void fail_in_sdl(const std::string& what, const char* reason) {
    const std::string why = reason != nullptr ? reason : "";
    fail_start_up(what + " (with " + requested_video_driver() +
                  "): " + (why.empty() ? "SDL gives no reason" : why));
}

// The displays a desktop program looks for, as the environment names them.
std::string displays_tried() {
    std::string tried;
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const char* display = SDL_getenv(name); display != nullptr && *display != '\0') {
            tried += (tried.empty() ? "" : " or ") + std::string(name) + "=" + display;
        }
    }
    return tried.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : "none at " + tried;
}

// Without a display SDL falls back to drawing off screen, where nobody would see the game. Such a
// driver counts only when asked for by name, as the tests do.
bool is_display_missing() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return SDL_getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy");
}

SdlSession start_sdl() {
    SdlSession sdl;
    prepare_video_drivers();
    // The name that the desktop's lists show for the game, and the screensaver's service for what
    // holds it off. SDL would hold the screensaver off from the start, for as long as it runs; the
    // window holds it while in sight instead.
    SDL_SetHint(SDL_HINT_APP_NAME, "ZOBRIK");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail_in_sdl("cannot start the display", SDL_GetError());
    }
    sdl.active = true;
    if (is_display_missing()) {
        fail_start_up("cannot start the display: no display found (" + displays_tried() + ")");
    }
    // Pads already attached come as events in the first frames, as those attached later do.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr,
                     "zobrik: game controllers cannot be used (%s); playing with the keys\n",
                     SDL_GetError());
    }
    if (TTF_Init() != 0) {
        fail_in_sdl("cannot start the font renderer", TTF_GetError());
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        fail_in_sdl("cannot start the image loader", IMG_GetError());
    }
    return sdl;
}

WindowPtr open_window() {
    WindowPtr window(SDL_CreateWindow("ZOBRIK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      WINDOW_SIZE.x, WINDOW_SIZE.y,
                                      SDL_WINDOW_HIDDEN | prepare_window_for_driver()));
    if (!window) {
        fail_in_sdl("cannot open the window", SDL_GetError());
    }
    size_for_opening(window.get());
    SDL_SetWindowPosition(window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (const SurfacePtr icon = make_icon(WINDOW_ICON_SIZE)) {
        SDL_SetWindowIcon(window.get(), icon.get());
    }
    SDL_ShowWindow(window.get());
    fit_frame_to_display(window.get());
    return window;
}

}  // namespace

SdlSession::SdlSession(SdlSession&& other) noexcept : active(std::exchange(other.active, false)) {}

SdlSession::~SdlSession() {
    if (active) {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
}

App start_up() {
    prepare_process();
    RecordKeeper record(prepare_record_place());
    SdlSession sdl = start_sdl();
    WindowPtr window = open_window();
    std::unique_ptr<DisplayWatch> display = watch_display(window.get());
    WindowView view = window_view(window.get(), nullptr);
    if (view.surface == nullptr) {
        fail_in_sdl("cannot draw into the window", SDL_GetError());
    }
    Screen screen;
    screen.picture = view.picture.get();
    screen.playfield = make_playfield(screen.picture);
    if (!screen.playfield) {
        fail_start_up(std::string("cannot make the playfield surface: ") + SDL_GetError());
    }
    const FrameLimiter limiter = make_limiter(FrameLimiter::Clock::now());
    load_screen_assets(screen);
    Rng rng = unpredictable_rng();
    const GameState state = new_game(rng);
    return App{std::move(display),
               std::move(sdl),
               Gamepads{},
               GameWindow{std::move(window), std::move(view)},
               std::move(screen),
               limiter,
               std::move(rng),
               unpredictable_rng(),
               state,
               std::move(record),
               PanelWords{}};
}

}  // namespace zobrik
