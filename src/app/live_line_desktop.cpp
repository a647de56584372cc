#include "app/live_line.h"

namespace zobrik {

void say(const std::string& /*line*/) {}

}  // namespace zobrik
