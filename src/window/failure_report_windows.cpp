#include <SDL.h>
#include <windows.h>

#include <cstdio>

#include "window/failure_report.h"

namespace zobrik {

void report_failure(FailureTime when, const std::string& message, const std::string& closing) {
    // A pipe or a file (a test, a redirection) or a console takes the lines; a box would block
    // a script that nobody is watching.
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error != nullptr && error != INVALID_HANDLE_VALUE &&
        GetFileType(error) != FILE_TYPE_UNKNOWN) {
        std::fputs(closing.c_str(), stderr);
        std::fprintf(stderr, "zobrik: %s\n", message.c_str());
        return;
    }
    const char* title = when == FailureTime::at_start ? "ZOBRIK cannot start" : "ZOBRIK stopped";
    const std::string text = closing.empty() ? message : message + "\n\n" + closing;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text.c_str(), nullptr);
}

}  // namespace zobrik
