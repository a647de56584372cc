#include "app/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/assets.h"
#include "app/display.h"
#include "app/process.h"
#include "record/record_place.h"
#include "render/icon.h"
#include "render/scaled.h"
#include "render/scene.h"

namespace zobrik {
namespace {

constexpr int WINDOW_ICON_SIZE = 64;

// What desktops match the window with, to its desktop entry and icon.
constexpr const char* APP_ID = "org.zobrik.Zobrik";

// The video driver SDL was asked for, or all it knows when none was.
std::string requested_video_driver() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && *asked != '\0' ? "the " + std::string(asked) + " video driver"
                                              : "every video driver SDL has";
}

// A start-up failure of the media library, with its reason. The reason is SDL's last error text,
// which any later call into SDL may replace: it is taken first.
StartupError sdl_failure(const std::string& what, const char* reason) {
    const std::string why = reason != nullptr ? reason : "";
    return StartupError(what + " (with " + requested_video_driver() +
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
    // Read when the video starts; a value the player set is kept.
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", APP_ID, 0);
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", APP_ID, 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw sdl_failure("cannot start the display", SDL_GetError());
    }
    sdl.active = true;
    if (is_display_missing()) {
        throw StartupError("cannot start the display: no display found (" + displays_tried() + ")");
    }
    // Pads already attached come as events in the first frames, as those attached later do.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::cerr << "zobrik: game controllers cannot be used (" << SDL_GetError()
                  << "); playing with the keys\n";
    }
    if (TTF_Init() != 0) {
        throw sdl_failure("cannot start the font renderer", TTF_GetError());
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        throw sdl_failure("cannot start the image loader", IMG_GetError());
    }
    return sdl;
}

// The largest whole scale, up to the desktop's, at which the window fits in the display's area
// that windows may use; at least 1. Where window sizes are in the desktop's units (Wayland), 1.
int fitting_scale(SDL_Window* window) {
    const int desktop = desktop_scale(window);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) {
        return desktop;
    }
    return std::clamp(std::min(usable.w / WINDOW_SIZE.x, usable.h / WINDOW_SIZE.y), 1, desktop);
}

// The window at that scale: never smaller than the picture scaled, as far as the desktop lets it,
// and of that size when the scale changes.
void fit_to_scale(SDL_Window* window) {
    const int scale = fitting_scale(window);
    const SDL_Point size{WINDOW_SIZE.x * scale, WINDOW_SIZE.y * scale};
    SDL_Point now{};
    SDL_GetWindowMinimumSize(window, &now.x, &now.y);
    if (now.x == size.x && now.y == size.y) {
        return;  // made for this scale already
    }
    SDL_SetWindowMinimumSize(window, size.x, size.y);
    SDL_GetWindowSize(window, &now.x, &now.y);
    if (now.x != size.x || now.y != size.y) {
        SDL_SetWindowSize(window, size.x, size.y);
    }
}

WindowPtr open_window() {
    // On X11 the plain shared-memory path of the window surface costs a tenth of the GL path that
    // SDL may pick otherwise, for the same pixels; in the browser the plain path puts the pixels
    // on a 2D canvas as they are, without WebGL. On Wayland the window's pixels are not SDL's.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "x11" || driver == "emscripten") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // A Wayland desktop that maximises a window breaks the connection of a client that keeps its
    // size, so there the window may grow, never shrink, and the picture stays in its middle. There
    // the window also has its pixels at the output's scale.
    const Uint32 wayland =
        driver == "wayland" ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : 0;
    WindowPtr window(SDL_CreateWindow("ZOBRIK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      WINDOW_SIZE.x, WINDOW_SIZE.y, SDL_WINDOW_HIDDEN | wayland));
    if (!window) {
        throw sdl_failure("cannot open the window", SDL_GetError());
    }
    fit_to_scale(window.get());
    SDL_SetWindowPosition(window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (const SurfacePtr icon = make_icon(WINDOW_ICON_SIZE)) {
        SDL_SetWindowIcon(window.get(), icon.get());
    }
    SDL_ShowWindow(window.get());
    return window;
}

// The window's surface, black, and the picture to draw on, for its place in the middle at the
// desktop's scale: all of the surface while the window has its own size, which on X11 it always
// has. At 1x the picture is a view of that place; larger, a surface of its own, copied there
// scaled.
WindowView window_view(SDL_Window* window) {
    std::unique_ptr<WindowPixels> pixels = window_pixels(window);
    SDL_Surface* surface = pixels->surface();
    if (surface == nullptr) {
        return {};
    }
    // Where the system sizes windows in the desktop's units (Wayland), the window has that scale
    // in pixels already.
    int width = 0;
    SDL_GetWindowSize(window, &width, nullptr);
    const int scale = desktop_scale(window) * std::max(1, surface->w / std::max(1, width));
    const SDL_Point size{WINDOW_SIZE.x * scale, WINDOW_SIZE.y * scale};
    if (surface->w < size.x || surface->h < size.y) {
        return {};
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const SDL_Point at{(surface->w - size.x) / 2, (surface->h - size.y) / 2};
    const SDL_PixelFormat& format = *surface->format;
    if (scale > 1) {
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, WINDOW_SIZE.x, WINDOW_SIZE.y,
                                                          format.BitsPerPixel, format.format));
        return {std::move(pixels), std::move(picture), surface, at, scale};
    }
    auto* middle =
        static_cast<Uint8*>(surface->pixels) + at.y * surface->pitch + at.x * format.BytesPerPixel;
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormatFrom(
        middle, WINDOW_SIZE.x, WINDOW_SIZE.y, format.BitsPerPixel, surface->pitch, format.format));
    return {std::move(pixels), std::move(picture), surface, at, scale};
}

// Whether the window got a surface to draw on; the old one is kept when it did not.
bool take_window_surface(App& app) {
    WindowView view = window_view(app.window.get());
    if (!view.picture) {
        return false;
    }
    app.window_view = std::move(view);
    app.screen.window_surface = app.window_view.picture.get();
    return true;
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
    WindowView view = window_view(window.get());
    if (!view.picture) {
        throw sdl_failure("cannot draw into the window", SDL_GetError());
    }
    Screen screen;
    screen.window_surface = view.picture.get();
    screen.playfield = make_playfield(screen.window_surface);
    if (!screen.playfield) {
        throw StartupError(std::string("cannot make the playfield surface: ") + SDL_GetError());
    }
    const FrameLimiter limiter = make_limiter(FrameLimiter::Clock::now());
    load_screen_assets(screen);
    Rng rng = unpredictable_rng();
    const GameState state = new_game(rng);
    return App{std::move(sdl),    Gamepads{}, std::move(window), std::move(view),
               std::move(screen), limiter,    std::move(rng),    state,
               std::move(record)};
}

void present(App& app) {
    const WindowView& view = app.window_view;
    std::vector<SDL_Rect> changed = take_changes(app.screen);
    for (SDL_Rect& area : changed) {  // from the picture to its place on the window
        if (view.scale > 1) {
            copy_scaled(view.picture.get(), area, view.surface, view.at, view.scale);
        }
        area = picture_area_on_window(area, view.at, view.scale);
    }
    if (app.showing == Showing::yes) {
        view.pixels->show(changed);
    }
}

void follow_window(App& app, const WindowEvents& events) {
    if (events.display_changed) {
        fit_to_scale(app.window.get());
    }
    if (events.resized && take_window_surface(app)) {
        forget_window(app.screen);
        app.showing = Showing::from_next_frame;
    } else if (app.showing == Showing::from_next_frame) {
        app.showing = Showing::yes;
    }
    if (events.exposed) {
        mark_window_changed(app.screen);
    }
}

}  // namespace zobrik
