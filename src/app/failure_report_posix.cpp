#include <cstdio>

#include "app/failure_report.h"

namespace zobrik {

void report_failure(const std::string& message) {
    std::fprintf(stderr, "zobrik: %s\n", message.c_str());
}

}  // namespace zobrik
