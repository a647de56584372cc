// Preloaded into the unmodified game (LD_PRELOAD) by the end-to-end tests, to fail it in play as
// only a machine out of memory would:
//   ZOBRIK_TEST_FAULT=PATH   while a file of that name exists, a surface over pixels that are
//                            already there (the picture's view of the window's new pixels)
//                            cannot be made

#include <SDL.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>

extern "C" SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height,
                                                           int depth, int pitch, Uint32 format) {
    const char* fault = std::getenv("ZOBRIK_TEST_FAULT");
    struct stat there {};
    if (fault != nullptr && ::stat(fault, &there) == 0) {
        SDL_SetError("Out of memory");
        return nullptr;
    }
    using Make = SDL_Surface*(void*, int, int, int, int, Uint32);
    static Make* const make =
        reinterpret_cast<Make*>(dlsym(RTLD_NEXT, "SDL_CreateRGBSurfaceWithFormatFrom"));
    return make(pixels, width, height, depth, pitch, format);
}
