#include <SDL_vulkan.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "window/startup_error.h"
#include "window/video_driver.h"

namespace zobrik {
namespace {

// What desktops match the window with, to its desktop entry and icon.
constexpr const char* APP_ID = "org.zobrik.Zobrik";

// The interface through which a Wayland compositor gives its clients desktop windows.
constexpr std::string_view DESKTOP_WINDOWS = "xdg_wm_base";

std::string_view environment(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr ? value : "";
}

// Whether SDL is to show the window through a Wayland compositor: asked for by name, or where no
// X display is set (SDL tries X11 first).
bool is_wayland_chosen() {
    const std::string_view asked = environment("SDL_VIDEODRIVER");
    return asked.empty() ? environment("DISPLAY").empty() : asked == "wayland";
}

void note_global(void* data, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface,
                 uint32_t /*version*/) {
    if (interface == DESKTOP_WINDOWS) {
        *static_cast<bool*>(data) = true;
    }
}

void forget_global(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

// Whether the compositor offers desktop windows: xdg_wm_base, the only shell through which SDL
// 2.26 and libdecor make a window. A shell for single-application devices (weston's fullscreen
// shell) has none, and SDL would crash in libdecor there. Nothing where no compositor answers:
// SDL then says what it finds.
std::optional<bool> offers_desktop_windows() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return std::nullopt;
    }
    static constexpr wl_registry_listener LISTENER{note_global, forget_global};
    bool offered = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &LISTENER, &offered);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered ? std::optional(offered) : std::nullopt;
}

std::string compositor_named() {
    const std::string_view socket = environment("WAYLAND_DISPLAY");
    return "the Wayland compositor at WAYLAND_DISPLAY=" +
           std::string(socket.empty() ? "wayland-0" : socket);
}

// Whether the player has chosen SDL's OpenGL or Vulkan libraries: then SDL makes the window its
// own way, with them.
bool has_players_graphics_libraries() {
    constexpr std::array CHOICES{"SDL_VULKAN_LIBRARY", "SDL_VIDEO_GL_DRIVER",
                                 "SDL_VIDEO_EGL_DRIVER", "SDL_OPENGL_ES_DRIVER",
                                 "SDL_OPENGL_LIBRARY"};
    return std::any_of(CHOICES.begin(), CHOICES.end(),
                       [](const char* name) { return SDL_getenv(name) != nullptr; });
}

// SDL 2.26 loads OpenGL for every Wayland window that is not a Vulkan one (EGL and Mesa's driver,
// which with Mesa's software renderer is libLLVM: some 50 MB), though the game never draws on the
// window with it. A Vulkan window has SDL load a Vulkan library instead, of which it asks only
// which instance extensions there are while it makes the window: the game's own answers that
// alone (wayland_vulkan_answer.cpp), and nothing of Mesa is loaded. Loaded here, it is the Vulkan
// library that the window's making finds loaded. False, and SDL's way, where the library is not
// beside the program.
bool is_vulkan_answer_loaded() {
    char* const folder = SDL_GetBasePath();
    if (folder == nullptr) {
        return false;
    }
    const std::string library = std::string(folder) + ZOBRIK_VULKAN_ANSWER_FILE;
    SDL_free(folder);
    return SDL_Vulkan_LoadLibrary(library.c_str()) == 0;
}

}  // namespace

void prepare_video_drivers() {
    // Read when the video starts.
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", APP_ID, 0);
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", APP_ID, 0);
    // A compositor that asks its windows to draw their own decorations (a kiosk's) would have SDL
    // close the window as it opens unless SDL leaves the decorations to libdecor.
    SDL_setenv("SDL_VIDEO_WAYLAND_PREFER_LIBDECOR", "1", 0);
    if (is_wayland_chosen() && offers_desktop_windows() == false) {
        const std::string_view x_display = environment("DISPLAY");
        fail_start_up(
            "cannot open the window: " + compositor_named() +
            " offers no desktop windows (no xdg_wm_base: a shell for a single application); " +
            (x_display.empty()
                 ? "run the game on a desktop compositor, or under X11 (through XWayland: "
                   "DISPLAY set, SDL_VIDEODRIVER=x11)"
                 : "with SDL_VIDEODRIVER=x11 it plays on the X display DISPLAY=" +
                       std::string(x_display)));
    }
}

Uint32 prepare_window_for_driver() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "x11") {
        // The plain shared-memory path of the window surface costs a tenth of the GL path that
        // SDL may pick otherwise, for the same pixels.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Any size, the picture whole in its middle: a small screen, maximised, fullscreen, a tile.
        return SDL_WINDOW_RESIZABLE;
    }
    if (driver == "wayland") {
        // The window's pixels are not SDL's (see window_pixels_linux.cpp). A Wayland desktop that
        // maximises or tiles a window breaks the connection of a client that keeps its size, so
        // the window takes any size, the picture whole in its middle; it also has its pixels at
        // the output's scale.
        const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (!has_players_graphics_libraries() && is_vulkan_answer_loaded()) {
            return flags | SDL_WINDOW_VULKAN;
        }
        return flags;
    }
    return 0;
}

}  // namespace zobrik
