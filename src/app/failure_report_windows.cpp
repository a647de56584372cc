#include <SDL.h>
#include <windows.h>

#include <cstdio>

#include "app/failure_report.h"

namespace zobrik {

void report_failure(const std::string& message) {
    // A pipe or a file (a test, a redirection) or a console takes the line; a box would block
    // a script that nobody is watching.
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error != nullptr && error != INVALID_HANDLE_VALUE &&
        GetFileType(error) != FILE_TYPE_UNKNOWN) {
        std::fprintf(stderr, "zobrik: %s\n", message.c_str());
        return;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ZOBRIK cannot start", message.c_str(), nullptr);
}

}  // namespace zobrik
