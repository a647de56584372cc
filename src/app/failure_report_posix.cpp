#include <iostream>

#include "app/failure_report.h"

namespace zobrik {

void report_failure(const std::string& message) {
    std::cerr << "zobrik: " << message << '\n';
}

}  // namespace zobrik
