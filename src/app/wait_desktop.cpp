#include <thread>

#include "app/wait.h"

namespace zobrik {

void wait_until(std::chrono::steady_clock::time_point deadline) {
    std::this_thread::sleep_until(deadline);
}

void wait_for(std::chrono::steady_clock::duration duration) {
    std::this_thread::sleep_for(duration);
}

}  // namespace zobrik
