// Preloaded into the unmodified game (LD_PRELOAD) by the end-to-end tests, to give it game
// controllers that need no device: SDL's virtual ones, attached and worked by the test through a
// file of commands that it appends lines to.
//   ZOBRIK_TEST_PAD_COMMANDS=PATH   the file, read at every look for events (SDL_PollEvent):
//       attach                      a new pad, numbered from 0 in the order attached
//       detach N                    as when its cable is pulled
//       button N NAME 0|1           NAME as SDL names a controller's buttons: a, b, dpleft...
//       axis N NAME VALUE           leftx, lefty...
//   ZOBRIK_TEST_PAD_AT_START=1      a pad attached before the game opens its controllers, as one
//                                   plugged in before the game starts
//   ZOBRIK_TEST_PAD_BUS=1           under Wine, where a Windows program's pads come through Wine's
//                                   own device bus, which runs on the host's SDL in a process of
//                                   its own: there a pad is attached as soon as that SDL has
//                                   started its joysticks, and the commands are taken on a thread
//                                   of their own

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/virtual_pad.h"

namespace {

using zobrik::testing::VirtualPad;

template <class Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Never destroyed: the game's SDL_Quit has closed them by the time the process ends.
std::vector<std::unique_ptr<VirtualPad>>& pads() {
    static auto* attached = new std::vector<std::unique_ptr<VirtualPad>>;
    return *attached;
}

void attach() {
    pads().push_back(std::make_unique<VirtualPad>());
    if (!pads().back()->attached()) {
        std::fprintf(stderr, "pad_preload: cannot attach a pad: %s\n",
                     pads().back()->error().c_str());
    }
}

void run(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    std::size_t number = 0;
    words >> command;
    if (command == "attach") {
        attach();
        return;
    }
    if (!(words >> number) || number >= pads().size() || !pads()[number]) {
        return;
    }
    VirtualPad& pad = *pads()[number];
    std::string name;
    int value = 0;
    words >> name >> value;
    if (command == "detach") {
        pads()[number].reset();
    } else if (command == "button") {
        pad.set_button(SDL_GameControllerGetButtonFromString(name.c_str()), value != 0);
    } else if (command == "axis") {
        pad.set_axis(SDL_GameControllerGetAxisFromString(name.c_str()), static_cast<Sint16>(value));
    }
}

// The whole lines added to the file since the last look.
void run_new_commands() {
    static std::streamoff done = 0;
    const char* path = std::getenv("ZOBRIK_TEST_PAD_COMMANDS");
    std::ifstream file(path == nullptr ? "" : path, std::ios::binary);
    if (!file || !file.seekg(done)) {
        return;
    }
    const std::string added{std::istreambuf_iterator<char>(file), {}};
    const std::size_t end = added.rfind('\n');
    if (end == std::string::npos) {
        return;
    }
    done += static_cast<std::streamoff>(end + 1);
    std::istringstream lines(added.substr(0, end + 1));
    for (std::string line; std::getline(lines, line);) {
        run(line);
        SDL_JoystickUpdate();  // each change an event of its own, as a press then a release
    }
}

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && std::string(value) == "1";
}

// In every process that Wine starts, each then waiting for the host's SDL to start its joysticks,
// which it does only in the bus's.
__attribute__((constructor)) void serve_wines_bus() {
    if (!is_set("ZOBRIK_TEST_PAD_BUS")) {
        return;
    }
    std::thread([] {
        while (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        attach();
        for (;;) {
            run_new_commands();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }).detach();
}

}  // namespace

extern "C" int SDL_InitSubSystem(Uint32 flags) {
    static auto* const real = next<int(Uint32)>("SDL_InitSubSystem");
    if ((flags & SDL_INIT_GAMECONTROLLER) != 0 && is_set("ZOBRIK_TEST_PAD_AT_START") &&
        pads().empty() && real(SDL_INIT_JOYSTICK) == 0) {
        attach();
    }
    return real(flags);
}

extern "C" int SDL_PollEvent(SDL_Event* event) {
    static auto* const real = next<int(SDL_Event*)>("SDL_PollEvent");
    run_new_commands();
    return real(event);
}
