#include <cstdlib>

#include "window/failure_report.h"
#include "window/startup_error.h"

namespace zobrik {

void fail_start_up(const std::string& why) {
    report_failure(FailureTime::at_start, why);
    std::exit(EXIT_FAILURE);
}

}  // namespace zobrik
