#include <windows.h>
// after windows.h, which it builds on
#include <timeapi.h>

#include "app/process.h"

namespace zobrik {

void prepare_process() {
    // Windows wakes sleepers every 15.6 ms by default, far too coarse to end frames within a
    // millisecond or two of their deadlines; 1 ms for as long as the game runs.
    timeBeginPeriod(1);
}

}  // namespace zobrik
