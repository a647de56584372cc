#include "window/startup_error.h"

namespace zobrik {

void fail_start_up(const std::string& why) {
    throw StartupError(why);
}

}  // namespace zobrik
