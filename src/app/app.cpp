#include "app/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/process.h"
#include "record/readable_file.h"
#include "render/icon.h"

namespace zobrik {
namespace {

constexpr const char* RECORD_PATH = "record";
constexpr int WINDOW_ICON_SIZE = 64;

// Without a display SDL falls back to drawing off screen, where nobody would see the game. Such a
// driver counts only when asked for by name, as the tests do.
bool is_display_missing() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return SDL_getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy");
}

SdlSession start_sdl() {
    SdlSession sdl;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw StartupError(std::string("cannot start the display: ") + SDL_GetError());
    }
    sdl.active = true;
    if (is_display_missing()) {
        throw StartupError("cannot start the display: no display found (is DISPLAY set?)");
    }
    if (TTF_Init() != 0) {
        throw StartupError(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        throw StartupError(std::string("cannot start the image loader: ") + IMG_GetError());
    }
    return sdl;
}

WindowPtr open_window() {
    // The plain shared-memory path of the window surface costs a tenth of the GL path that SDL
    // may pick otherwise, for the same pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    WindowPtr window(SDL_CreateWindow("ZOBRIK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      WINDOW_SIZE.x, WINDOW_SIZE.y, SDL_WINDOW_SHOWN));
    if (!window) {
        throw StartupError(std::string("cannot open the window: ") + SDL_GetError());
    }
    if (const SurfacePtr icon = make_icon(WINDOW_ICON_SIZE)) {
        SDL_SetWindowIcon(window.get(), icon.get());
    }
    return window;
}

SDL_Surface* window_surface(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        throw StartupError(std::string("cannot draw into the window: ") + SDL_GetError());
    }
    return surface;
}

// The whole file, read without blocking on anything but a regular file.
AssetFile read_asset(const char* name) {
    ReadableFile file(name);
    std::optional<std::vector<char>> content;
    if (file.is_open()) {
        content = file.read_all();
    }
    if (!content) {
        throw asset_error(file.error());
    }
    return {name, std::move(*content)};
}

AssetFiles read_assets() {
    return {read_asset(WINDOW_BACKGROUND_FILE), read_asset(PLAYFIELD_BACKGROUND_FILE),
            read_asset(FONT_FILE)};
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
    SdlSession sdl = start_sdl();
    WindowPtr window = open_window();
    Screen screen;
    screen.window_surface = window_surface(window.get());
    screen.playfield = make_playfield(screen.window_surface);
    const FrameLimiter limiter = make_limiter(FrameLimiter::Clock::now());
    load_assets(screen, read_assets());
    Rng rng = unpredictable_rng();
    const GameState state = new_game(rng);
    return App{std::move(sdl), std::move(window),      std::move(screen), limiter, std::move(rng),
               state,          RecordFile{RECORD_PATH}};
}

void present(const App& app) {
    SDL_UpdateWindowSurface(app.window.get());
}

}  // namespace zobrik
