#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "render/sdl_handles.h"
#include "window/system_window_linux.h"
#include "window/window_pixels.h"

namespace zobrik {
namespace {

// SDL 2.26 has no window surface of its own on Wayland: it uploads the whole surface to a GL
// texture and draws it whole at every present. It also marks its window's surface as damaged all
// over each time the compositor has shown it, so the compositor takes the whole window again at
// every commit to it. So here the window's pixels are kept in memory and shown on a surface of
// our own laid over SDL's: they are copied into buffers shared with the compositor only where they
// changed, and only the changed areas are marked. SDL's surface gets a black buffer of its size
// once and is committed to no more. The compositor keeps a buffer it was given until it has the
// next one: there are two, and each remembers what changed since it was last filled.
//
// This relies on SDL never attaching a buffer of its own to its surface. It does so only when it
// draws there: through a renderer (which its own window surface is drawn with) or a GL context of
// the window, made current. SDL makes a GL surface at once for a window that is not a Vulkan one
// (video_driver_linux.cpp makes it one), but with no context made for it nothing is drawn on it.
// Where SDL does draw on the window, its window surface is used.

constexpr std::uint32_t SHARED_FORMAT = WL_SHM_FORMAT_XRGB8888;  // what every compositor takes
constexpr Uint32 PIXEL_FORMAT = SDL_PIXELFORMAT_RGB888;          // the same word, as SDL names it
constexpr int BYTES_PER_PIXEL = 4;

// More areas than this waiting for one buffer are merged into the one around them all, so that a
// buffer the compositor keeps for long needs no long list.
constexpr std::size_t MOST_AREAS_KEPT = 64;

void add_areas(std::vector<SDL_Rect>& kept, const std::vector<SDL_Rect>& areas) {
    kept.insert(kept.end(), areas.begin(), areas.end());
    if (kept.size() > MOST_AREAS_KEPT) {
        SDL_Rect around = kept.front();
        for (const SDL_Rect& area : kept) {
            SDL_UnionRect(&around, &area, &around);
        }
        kept.assign(1, around);
    }
}

struct SharedBuffer {
    wl_buffer* buffer = nullptr;
    SurfacePtr pixels;            // over its shared memory
    bool held = false;            // by the compositor, which reads it when it likes
    std::vector<SDL_Rect> stale;  // where the window's pixels changed since it was filled
};

const wl_buffer_listener LET_GO = {
    .release = [](void* buffer, wl_buffer*) { static_cast<SharedBuffer*>(buffer)->held = false; },
};

// What the compositor offers that the buffers need.
struct Compositor {
    wl_compositor* surfaces = nullptr;
    wl_subcompositor* layers = nullptr;
    wl_shm* shared_memory = nullptr;
};

template <class Proxy>
void bind(Proxy*& proxy, wl_registry* registry, std::uint32_t name, const wl_interface& interface,
          std::uint32_t version) {
    proxy = static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, version));
}

const wl_registry_listener FIND_COMPOSITOR = {
    .global =
        [](void* found, wl_registry* registry, std::uint32_t name, const char* interface,
           std::uint32_t version) {
            Compositor& compositor = *static_cast<Compositor*>(found);
            const std::string_view offered = interface;
            if (offered == wl_compositor_interface.name) {
                bind(compositor.surfaces, registry, name, wl_compositor_interface,
                     std::min<std::uint32_t>(version, WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION));
            } else if (offered == wl_subcompositor_interface.name) {
                bind(compositor.layers, registry, name, wl_subcompositor_interface, 1);
            } else if (offered == wl_shm_interface.name) {
                bind(compositor.shared_memory, registry, name, wl_shm_interface, 1);
            }
        },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

class WaylandBuffers final : public WindowPixels {
  public:
    // For SDL's window surface, whose size in pixels this is at this scale.
    WaylandBuffers(wl_display* display, wl_surface* window, SDL_Point size, int scale);
    ~WaylandBuffers() override;

    SDL_Surface* surface() override { return backdrop_ != nullptr ? pixels_.get() : nullptr; }
    void show(const std::vector<SDL_Rect>& areas) override;

  private:
    void find_compositor();
    void take_compositor_events();
    void lay_surface_over_window();
    void share_buffers(SDL_Point size);
    void damage(SDL_Rect area) const;

    wl_display* display_;
    wl_surface* window_;  // SDL's
    int scale_;
    // Our own, so that what the compositor says of our buffers is handled only when we ask, while
    // SDL's event pump reads it from the connection with everything else.
    wl_event_queue* queue_;
    Compositor compositor_;
    wl_surface* surface_ = nullptr;  // over the window's, of its size
    wl_subsurface* layer_ = nullptr;
    SurfacePtr pixels_;  // all the window shows once shown
    void* memory_ = MAP_FAILED;
    std::size_t memory_size_ = 0;
    std::array<SharedBuffer, 2> buffers_;
    wl_buffer* backdrop_ = nullptr;  // the window surface's, black
    bool backdrop_given_ = false;
    std::vector<SDL_Rect> unshown_;  // changed since the last buffer given
};

WaylandBuffers::WaylandBuffers(wl_display* display, wl_surface* window, SDL_Point size, int scale)
    : display_(display),
      window_(window),
      scale_(scale),
      queue_(wl_display_create_queue(display)),
      pixels_(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, BYTES_PER_PIXEL * 8, PIXEL_FORMAT)),
      unshown_{{0, 0, size.x, size.y}} {
    if (queue_ == nullptr || !pixels_) {
        SDL_SetError("cannot make the window's buffers: out of memory");
        return;
    }
    find_compositor();
    if (compositor_.surfaces == nullptr || compositor_.layers == nullptr ||
        compositor_.shared_memory == nullptr) {
        SDL_SetError("the Wayland compositor lays no surfaces over others or shares no memory");
        return;
    }
    lay_surface_over_window();
    share_buffers(size);
}

void WaylandBuffers::find_compositor() {
    auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    if (display == nullptr) {
        return;
    }
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), queue_);
    wl_registry* registry = wl_display_get_registry(display);
    wl_proxy_wrapper_destroy(display);
    wl_registry_add_listener(registry, &FIND_COMPOSITOR, &compositor_);
    wl_display_roundtrip_queue(display_, queue_);
    wl_registry_destroy(registry);
}

// Our surface follows the window's, at its corner, and takes its pointer and keys from nobody:
// they go to SDL's. Its commits show at once, without waiting for the window's.
void WaylandBuffers::lay_surface_over_window() {
    surface_ = wl_compositor_create_surface(compositor_.surfaces);
    layer_ = wl_subcompositor_get_subsurface(compositor_.layers, surface_, window_);
    wl_subsurface_set_desync(layer_);
    wl_region* nothing = wl_compositor_create_region(compositor_.surfaces);
    wl_surface_set_input_region(surface_, nothing);
    wl_region_destroy(nothing);
    wl_surface_set_buffer_scale(surface_, scale_);
}

void WaylandBuffers::share_buffers(SDL_Point size) {
    const int pitch = size.x * BYTES_PER_PIXEL;
    const std::size_t buffer_size = static_cast<std::size_t>(pitch) * size.y;
    const std::size_t backdrop_offset = buffer_size * buffers_.size();
    memory_size_ = backdrop_offset + buffer_size;
    const int file = memfd_create("zobrik-window", MFD_CLOEXEC);  // all 0: black
    if (file < 0 || ftruncate(file, static_cast<off_t>(memory_size_)) != 0 ||
        (memory_ = mmap(nullptr, memory_size_, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0)) ==
            MAP_FAILED) {
        SDL_SetError("cannot share memory with the Wayland compositor: %s", std::strerror(errno));
        if (file >= 0) {
            close(file);
        }
        return;
    }
    wl_shm_pool* pool = wl_shm_create_pool(compositor_.shared_memory, file,
                                           static_cast<std::int32_t>(memory_size_));
    for (std::size_t index = 0; index < buffers_.size(); ++index) {
        SharedBuffer& shared = buffers_[index];
        const std::size_t offset = buffer_size * index;
        shared.buffer = wl_shm_pool_create_buffer(pool, static_cast<std::int32_t>(offset), size.x,
                                                  size.y, pitch, SHARED_FORMAT);
        wl_buffer_add_listener(shared.buffer, &LET_GO, &shared);
        shared.pixels.reset(
            SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(memory_) + offset, size.x,
                                               size.y, BYTES_PER_PIXEL * 8, pitch, PIXEL_FORMAT));
        shared.stale = unshown_;
    }
    backdrop_ = wl_shm_pool_create_buffer(pool, static_cast<std::int32_t>(backdrop_offset), size.x,
                                          size.y, pitch, SHARED_FORMAT);
    wl_shm_pool_destroy(pool);  // the buffers keep the memory shared
    close(file);
}

WaylandBuffers::~WaylandBuffers() {
    if (layer_ != nullptr) {
        wl_subsurface_destroy(layer_);
        wl_surface_destroy(surface_);
    }
    for (SharedBuffer& shared : buffers_) {
        shared.pixels.reset();
        if (shared.buffer != nullptr) {
            wl_buffer_destroy(shared.buffer);
        }
    }
    if (backdrop_ != nullptr) {
        wl_buffer_destroy(backdrop_);
    }
    if (memory_ != MAP_FAILED) {
        munmap(memory_, memory_size_);
    }
    if (compositor_.layers != nullptr) {
        wl_subcompositor_destroy(compositor_.layers);  // a request: the compositor lets it go too
    }
    // Neither has a request to let it go in the version bound: only our side is freed.
    for (wl_proxy* global : {reinterpret_cast<wl_proxy*>(compositor_.surfaces),
                             reinterpret_cast<wl_proxy*>(compositor_.shared_memory)}) {
        if (global != nullptr) {
            wl_proxy_destroy(global);
        }
    }
    if (queue_ != nullptr) {
        wl_event_queue_destroy(queue_);
    }
}

// What the compositor has said of the buffers (which it has let go), read from the connection now
// without waiting: SDL's event pump reads it only when a frame takes its events, and the end of a
// game shows two hundred pictures within one frame. What it reads for SDL waits in SDL's queue.
// Once the connection is lost nothing more can be dispatched, so nothing more is tried: the
// events left in a queue would keep it from ever being ready for reading.
void WaylandBuffers::take_compositor_events() {
    while (wl_display_prepare_read_queue(display_, queue_) != 0) {
        if (wl_display_dispatch_queue_pending(display_, queue_) < 0) {
            return;
        }
    }
    wl_display_flush(display_);
    pollfd connection{wl_display_get_fd(display_), POLLIN, 0};
    if (poll(&connection, 1, 0) > 0) {
        wl_display_read_events(display_);
    } else {
        wl_display_cancel_read(display_);
    }
    wl_display_dispatch_queue_pending(display_, queue_);
}

void WaylandBuffers::damage(SDL_Rect area) const {
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_)) >=
        WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
        wl_surface_damage_buffer(surface_, area.x, area.y, area.w, area.h);
    } else {  // the surface's units, which an area at a scale of 2 or more may not fit exactly
        wl_surface_damage(surface_, area.x / scale_, area.y / scale_, area.w / scale_ + 2,
                          area.h / scale_ + 2);
    }
}

void WaylandBuffers::show(const std::vector<SDL_Rect>& areas) {
    for (SharedBuffer& shared : buffers_) {
        add_areas(shared.stale, areas);
    }
    add_areas(unshown_, areas);
    if (unshown_.empty() || wl_display_get_error(display_) != 0) {
        return;  // nothing to show, or no compositor to show it
    }
    take_compositor_events();
    const auto free = std::find_if(buffers_.begin(), buffers_.end(),
                                   [](const SharedBuffer& shared) { return !shared.held; });
    if (free == buffers_.end()) {
        return;  // the compositor has both: the areas wait for the next frame
    }
    for (SDL_Rect area : free->stale) {
        SDL_Rect place = area;
        SDL_BlitSurface(pixels_.get(), &area, free->pixels.get(), &place);
    }
    free->stale.clear();
    wl_surface_attach(surface_, free->buffer, 0, 0);
    for (const SDL_Rect& area : unshown_) {
        damage(area);
    }
    wl_surface_commit(surface_);
    free->held = true;
    unshown_.clear();
    if (!backdrop_given_) {  // which also puts our surface over it
        // SDL sets the scale it knows, too, but the backdrop was made for this one.
        wl_surface_set_buffer_scale(window_, scale_);
        wl_surface_attach(window_, backdrop_, 0, 0);
        wl_surface_commit(window_);
        backdrop_given_ = true;
    }
    wl_display_flush(display_);
}

}  // namespace

std::unique_ptr<WindowPixels> window_pixels(SDL_Window* window) {
    const std::optional<SDL_SysWMinfo> wayland = system_window(window, SDL_SYSWM_WAYLAND);
    if (!wayland) {
        return sdl_window_pixels(window);  // X11 takes the changed areas through shared memory
    }
    if (SDL_GetRenderer(window) != nullptr || SDL_GL_GetCurrentWindow() == window) {
        return sdl_window_pixels(window);  // SDL draws there, and would attach buffers of its own
    }
    SDL_Point size{};
    SDL_GetWindowSizeInPixels(window, &size.x, &size.y);
    int width = 0;
    SDL_GetWindowSize(window, &width, nullptr);
    auto own = std::make_unique<WaylandBuffers>(wayland->info.wl.display, wayland->info.wl.surface,
                                                size, std::max(1, size.x / std::max(1, width)));
    if (own->surface() == nullptr) {
        return sdl_window_pixels(window);  // costly, but it shows the game
    }
    return own;
}

}  // namespace zobrik
