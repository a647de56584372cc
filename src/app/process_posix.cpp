#include <csignal>

#include "app/process.h"

namespace zobrik {

void prepare_process() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace zobrik
