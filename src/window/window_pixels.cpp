#include "window/window_pixels.h"

namespace zobrik {
namespace {

class SdlWindowSurface final : public WindowPixels {
  public:
    explicit SdlWindowSurface(SDL_Window* window) : window_(window) {}

    SDL_Surface* surface() override { return SDL_GetWindowSurface(window_); }

    void show(const std::vector<SDL_Rect>& areas) override {
        if (!areas.empty()) {
            SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
        }
    }

  private:
    SDL_Window* window_;
};

}  // namespace

std::unique_ptr<WindowPixels> sdl_window_pixels(SDL_Window* window) {
    return std::make_unique<SdlWindowSurface>(window);
}

}  // namespace zobrik
