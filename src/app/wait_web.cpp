#include <emscripten.h>

#include "app/wait.h"

namespace zobrik {
namespace {

// A thread that sleeps in the browser keeps the page from drawing and from taking keys, and a
// sleep of the C++ library spins. The game's code is suspended instead and resumed by a timer.
void suspend_for(std::chrono::steady_clock::duration duration) {
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(duration).count();
    emscripten_sleep(milliseconds > 0 ? static_cast<unsigned>(milliseconds) : 0);
}

}  // namespace

// The page shows what a frame presented, and takes keys, only in its own turn: the end of every
// frame gives it one, even a frame that ended late.
void wait_until(std::chrono::steady_clock::time_point deadline) {
    suspend_for(deadline - std::chrono::steady_clock::now());
}

void wait_for(std::chrono::steady_clock::duration duration) {
    if (duration > std::chrono::steady_clock::duration::zero()) {
        suspend_for(duration);
    }
}

}  // namespace zobrik
