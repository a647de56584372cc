#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/child_process.h"

namespace zobrik::testing {
namespace {

HANDLE as_handle(long long handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// A command line that the C runtime splits back into the same arguments (none of ours holds a
// quote or ends in a backslash).
std::wstring command_line(const std::vector<std::string>& command) {
    std::wstring line;
    for (const std::string& arg : command) {
        line += (line.empty() ? L"\"" : L" \"") + std::filesystem::path(arg).wstring() + L"\"";
    }
    return line;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command,
                           const std::vector<std::string>& settings) {
    for (const std::string& setting : settings) {
        const std::size_t equals = setting.find('=');
        SetEnvironmentVariableA(setting.substr(0, equals).c_str(),
                                setting.substr(equals + 1).c_str());
    }
    std::wstring line = command_line(command);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        const DWORD error = GetLastError();
        throw std::runtime_error("cannot start " + command.front() + ": Windows error " +
                                 std::to_string(error));
    }
    CloseHandle(process.hThread);
    handle_ = reinterpret_cast<long long>(process.hProcess);
}

ChildProcess::~ChildProcess() {
    if (status_ < 0) {
        kill();
    }
    CloseHandle(as_handle(handle_));
}

bool ChildProcess::has_ended() {
    return status_ >= 0 || WaitForSingleObject(as_handle(handle_), 0) == WAIT_OBJECT_0;
}

int ChildProcess::wait() {
    if (status_ < 0) {
        WaitForSingleObject(as_handle(handle_), INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(as_handle(handle_), &code);
        status_ = static_cast<int>(code);
    }
    return status_;
}

void ChildProcess::kill() {
    TerminateProcess(as_handle(handle_), 256 + 9);
    wait();
}

}  // namespace zobrik::testing
