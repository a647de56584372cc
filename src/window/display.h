#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace zobrik {

// The connection to the display a window is on, watched for its loss. SDL reports a lost Wayland
// connection as a request to close the window, which this tells apart; Xlib would end the program
// at once, so on X11 the loss is told to this instead, at its address, as it happens: it stays
// there until the media library has quit.
class DisplayWatch {
  public:
    DisplayWatch() = default;
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;
    ~DisplayWatch() = default;

    // Why the connection of the window's display is gone, if it is. Cheap enough for every frame.
    std::optional<std::string> lost() const;
    // What the system says as the connection goes.
    void report_loss(std::string why) { reported_loss_ = std::move(why); }

  private:
    friend std::unique_ptr<DisplayWatch> watch_display(SDL_Window* window);

    std::optional<std::string> reported_loss_;
    // The window's Wayland connection (a wl_display), where it has one: never on the systems
    // without Wayland, whose watch does not look at it.
    [[maybe_unused]] void* wayland_ = nullptr;
};

// Starts watching the window's display.
std::unique_ptr<DisplayWatch> watch_display(SDL_Window* window);

// The desktop's scale for the window, as a whole number: the largest not above what the desktop
// asks for (2 at 200 %, 1 at 150 %), at least 1. Where window sizes are in the desktop's units
// and the window has pixels at its scale (on Wayland), 1.
int desktop_scale(SDL_Window* window);

// The whole scale a desktop's setting of so many dots per inch asks for: the largest not above
// dpi / 96, at least 1. A setting that is no sensible number of dots per inch (not a finite number
// from 48 to 960: a typing error, or a value meant for another setting) gives 1.
int scale_of_dpi(double dpi);

}  // namespace zobrik
