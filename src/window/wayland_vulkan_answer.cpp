// A Vulkan library of the game's own that answers the one question SDL 2.26 asks of Vulkan while
// it makes a Wayland window: which instance extensions there are. SDL gives every Wayland window
// that is not a Vulkan one an OpenGL surface, and so loads EGL and Mesa's driver (with Mesa's
// software renderer, libLLVM: some 50 MB) for a window the game never draws on with OpenGL. For a
// window made with SDL_WINDOW_VULKAN it loads the Vulkan library instead, asks it through
// vkGetInstanceProcAddr for vkEnumerateInstanceExtensionProperties, and makes the window once
// that lists VK_KHR_surface and VK_KHR_wayland_surface. Nothing else is here: no instance can be
// made with this library, and nothing asks for one.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// Vulkan's own types, as its headers declare them.
using VkResult = std::int32_t;
constexpr VkResult VK_SUCCESS = 0;
constexpr VkResult VK_INCOMPLETE = 5;
constexpr VkResult VK_ERROR_LAYER_NOT_PRESENT = -6;
constexpr std::size_t VK_MAX_EXTENSION_NAME_SIZE = 256;

struct VkExtensionProperties {
    char extensionName[VK_MAX_EXTENSION_NAME_SIZE];
    std::uint32_t specVersion;
};

using VoidFunction = void (*)();

constexpr VkExtensionProperties EXTENSIONS[] = {{"VK_KHR_surface", 25},
                                                {"VK_KHR_wayland_surface", 6}};

extern "C" VkResult enumerate_instance_extensions(const char* layer, std::uint32_t* count,
                                                  VkExtensionProperties* properties) {
    constexpr auto all = static_cast<std::uint32_t>(std::size(EXTENSIONS));
    if (layer != nullptr) {
        return VK_ERROR_LAYER_NOT_PRESENT;
    }
    if (properties == nullptr) {
        *count = all;
        return VK_SUCCESS;
    }
    const std::uint32_t given = std::min(*count, all);
    std::copy_n(EXTENSIONS, given, properties);
    *count = given;
    return given < all ? VK_INCOMPLETE : VK_SUCCESS;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) VoidFunction vkGetInstanceProcAddr(
    void* instance, const char* name) {
    if (instance == nullptr && std::strcmp(name, "vkEnumerateInstanceExtensionProperties") == 0) {
        return reinterpret_cast<VoidFunction>(&enumerate_instance_extensions);
    }
    return nullptr;
}
