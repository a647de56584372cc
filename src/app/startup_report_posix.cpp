#include <iostream>

#include "app/startup_report.h"

namespace zobrik {

void report_startup_failure(const std::string& message) {
    std::cerr << "zobrik: " << message << '\n';
}

}  // namespace zobrik
