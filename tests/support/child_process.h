#pragma once

#include <string>
#include <vector>

namespace zobrik::testing {

// Another program run by a test, such as several games storing records at once.
class ChildProcess {
  public:
    // Starts `command` (the program, then its arguments) with the test's environment and the
    // `settings` ("NAME=value") added to it. A program that cannot be started throws, saying why:
    // there is then no process to wait for or to end.
    explicit ChildProcess(const std::vector<std::string>& command,
                          const std::vector<std::string>& settings = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool has_ended();
    // Its exit status once it has ended; killed, more than 255.
    int wait();
    // Ends it at once, as a crash or a power cut would, and waits for it.
    void kill();

  private:
    long long handle_ = 0;  // the process id, or its Windows HANDLE
    int status_ = -1;
};

}  // namespace zobrik::testing
