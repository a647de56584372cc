#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <stdexcept>

#include "support/child_process.h"

extern char** environ;

namespace zobrik::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& command,
                           const std::vector<std::string>& settings) {
    std::vector<std::string> environment = settings;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data());
    if (error != 0) {
        throw std::runtime_error("cannot start " + command.front() + ": " + std::strerror(error));
    }
    handle_ = pid;
}

ChildProcess::~ChildProcess() {
    if (status_ < 0) {
        kill();
    }
}

bool ChildProcess::has_ended() {
    if (status_ >= 0) {
        return true;
    }
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(handle_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == handle_;
}

int ChildProcess::wait() {
    if (status_ < 0) {
        int status = 0;
        ::waitpid(static_cast<pid_t>(handle_), &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 256 + WTERMSIG(status);
    }
    return status_;
}

void ChildProcess::kill() {
    ::kill(static_cast<pid_t>(handle_), SIGKILL);
    wait();
}

}  // namespace zobrik::testing
