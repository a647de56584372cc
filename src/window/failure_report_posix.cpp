#include <cstdio>

#include "window/failure_report.h"

namespace zobrik {

void report_failure(FailureTime /*when*/, const std::string& message, const std::string& closing) {
    std::fputs(closing.c_str(), stderr);
    std::fprintf(stderr, "zobrik: %s\n", message.c_str());
}

}  // namespace zobrik
