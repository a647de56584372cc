#pragma once

namespace zobrik {

// Sets up how the process meets the system, before anything else at start-up. On POSIX systems a
// write past a file-size limit (ulimit -f, a full quota) is then a failed write that the game
// reports, not a signal that kills it.
void prepare_process();

}  // namespace zobrik
