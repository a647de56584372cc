#include "window/window.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "render/geometry.h"
#include "render/scaled.h"
#include "render/scene.h"
#include "window/display.h"
#include "window/screensaver.h"

namespace zobrik {
namespace {

// The display's area that windows may use, where SDL knows it.
std::optional<SDL_Rect> usable_area(SDL_Window* window) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) {
        return std::nullopt;
    }
    return usable;
}

// The largest whole scale, up to the desktop's, at which the window fits in the display's area
// that windows may use; at least 1. Where window sizes are in the desktop's units (Wayland), 1.
int fitting_scale(SDL_Window* window) {
    const int desktop = desktop_scale(window);
    const std::optional<SDL_Rect> usable = usable_area(window);
    if (!usable) {
        return desktop;
    }
    return std::clamp(std::min(usable->w / WINDOW_SIZE.x, usable->h / WINDOW_SIZE.y), 1, desktop);
}

// The picture's size on a surface of this size: at `scale` when it fits; otherwise at the largest
// whole scale below that fits; and if not even 1x fits, shrunk to fit whole, in its own shape.
// Gives the size and the whole scale, 0 for shrunk.
std::pair<SDL_Point, int> picture_size(SDL_Point surface, int scale) {
    const int fits = std::min({scale, surface.x / WINDOW_SIZE.x, surface.y / WINDOW_SIZE.y});
    if (fits >= 1) {
        return {{WINDOW_SIZE.x * fits, WINDOW_SIZE.y * fits}, fits};
    }
    if (surface.x * WINDOW_SIZE.y <= surface.y * WINDOW_SIZE.x) {
        return {{surface.x, surface.x * WINDOW_SIZE.y / WINDOW_SIZE.x}, 0};
    }
    return {{surface.y * WINDOW_SIZE.x / WINDOW_SIZE.y, surface.y}, 0};
}

SurfacePtr picture_surface(const SDL_PixelFormat& format) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, WINDOW_SIZE.x, WINDOW_SIZE.y,
                                                     format.BitsPerPixel, format.format));
}

SDL_Rect whole(const SDL_Surface* surface) {
    return {0, 0, surface->w, surface->h};
}

bool is_of_any_size(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE) != 0;
}

}  // namespace

void size_for_opening(SDL_Window* window) {
    if (!is_of_any_size(window)) {
        fit_to_scale(window);
        return;
    }
    const std::optional<SDL_Rect> usable = usable_area(window);
    const int desktop = desktop_scale(window);
    const SDL_Point size = usable ? picture_size({usable->w, usable->h}, desktop).first
                                  : SDL_Point{WINDOW_SIZE.x * desktop, WINDOW_SIZE.y * desktop};
    SDL_SetWindowSize(window, size.x, size.y);
}

void fit_frame_to_display(SDL_Window* window) {
    if (!is_of_any_size(window)) {
        return;
    }
    SDL_PumpEvents();  // the desktop's word on the frame; the events stay queued for the frame
    const std::optional<SDL_Rect> usable = usable_area(window);
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (!usable || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
        return;
    }
    const SDL_Point room{usable->w - left - right, usable->h - top - bottom};
    SDL_Point size{};
    SDL_GetWindowSize(window, &size.x, &size.y);
    if (size.x <= room.x && size.y <= room.y) {
        return;
    }
    const SDL_Point fits = picture_size(room, desktop_scale(window)).first;
    SDL_SetWindowSize(window, fits.x, fits.y);
    SDL_SetWindowPosition(window, usable->x + left + (room.x - fits.x) / 2,
                          usable->y + top + (room.y - fits.y) / 2);
}

void fit_to_scale(SDL_Window* window) {
    if (is_of_any_size(window)) {
        // It keeps the size that the desktop or the player gave it. A minimum size would make
        // SDL keep a larger window than the desktop shows, cut off at its edges.
        return;
    }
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

WindowView window_view(SDL_Window* window, const SDL_PixelFormat* format) {
    std::unique_ptr<WindowPixels> pixels = window_pixels(window);
    SDL_Surface* surface = pixels->surface();
    if (surface == nullptr) {
        return {std::move(pixels), format != nullptr ? picture_surface(*format) : nullptr};
    }
    // Where the system sizes windows in the desktop's units (Wayland), the window has that scale
    // in pixels already.
    int width = 0;
    SDL_GetWindowSize(window, &width, nullptr);
    const int wanted = desktop_scale(window) * std::max(1, surface->w / std::max(1, width));
    const auto [size, scale] = picture_size({surface->w, surface->h}, wanted);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const SDL_Rect place{(surface->w - size.x) / 2, (surface->h - size.y) / 2, size.x, size.y};
    const SDL_PixelFormat& own = *surface->format;
    if (scale != 1) {
        return {std::move(pixels), picture_surface(own), surface, place, scale};
    }
    auto* middle = static_cast<Uint8*>(surface->pixels) + place.y * surface->pitch +
                   place.x * own.BytesPerPixel;
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormatFrom(
        middle, WINDOW_SIZE.x, WINDOW_SIZE.y, own.BitsPerPixel, surface->pitch, own.format));
    return {std::move(pixels), std::move(picture), surface, place, scale};
}

void note_window_events(GameWindow& window, const WindowEvents& events) {
    if (events.display_changed) {
        fit_to_scale(window.handle.get());
    }
    if (events.in_sight) {
        hold_screensaver(window.handle.get(), *events.in_sight);
    }
    if (events.resized) {
        window.state = WindowState::resized;
    } else if (events.exposed && window.state == WindowState::up_to_date) {
        window.state = WindowState::shown_whole;
    }
}

void follow_window(GameWindow& window, Screen& screen) {
    if (window.state != WindowState::resized) {
        return;
    }
    // SDL frees the old pixels as it makes the new ones: the picture, which may be a view of
    // them, is made again at once. Only memory running out leaves none, and the game cannot go on.
    WindowView view = window_view(window.handle.get(), window.view.picture->format);
    if (!view.picture) {
        throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
    }
    window.view = std::move(view);
    screen.picture = window.view.picture.get();
    forget_window(screen);
    window.state = WindowState::shown_whole;
}

void present(GameWindow& window, Screen& screen) {
    const WindowView& view = window.view;
    std::vector<SDL_Rect>& changed = take_changes(screen);
    if (view.surface == nullptr || window.state == WindowState::resized) {
        return;  // nothing to show on, or pixels the screen no longer shows
    }
    for (SDL_Rect& area : changed) {  // from the picture to its place on the window
        if (view.scale == 0) {
            area = copy_shrunk(view.picture.get(), area, view.surface, view.place);
            continue;
        }
        if (view.scale > 1) {
            copy_scaled(view.picture.get(), area, view.surface, {view.place.x, view.place.y},
                        view.scale);
        }
        area = picture_area_on_window(area, {view.place.x, view.place.y}, view.scale);
    }
    if (window.state == WindowState::shown_whole) {
        changed.assign({whole(view.surface)});
        window.state = WindowState::up_to_date;
    }
    view.pixels->show(changed);
}

}  // namespace zobrik
