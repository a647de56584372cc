#pragma once

#include <string>

namespace zobrik {

// Says a line to whoever hears the game rather than sees it: on the page, its live line, which a
// screen reader reads out as it changes. A desktop window of SDL 2 has nothing of the kind, and
// the line goes unsaid there.
void say(const std::string& line);

}  // namespace zobrik
