#include <SDL.h>

#include <cstdlib>

#include "app/app.h"
#include "app/failure_report.h"
#include "app/frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    try {
        zobrik::App app = zobrik::start_up();
        zobrik::Outcome outcome = zobrik::Outcome::play_on;
        while (outcome == zobrik::Outcome::play_on) {
            outcome = zobrik::run_frame(app);
        }
        zobrik::close_game(app);
        if (outcome == zobrik::Outcome::display_lost) {
            zobrik::report_failure(
                app.display->lost(app.window.handle.get()).value_or("lost the display"));
            // The window and what SDL made on that display cannot be undone without it: SDL
            // would wait for its answer for ever. The system frees them with the process.
            std::_Exit(1);
        }
        return 0;
    } catch (const zobrik::StartupError& error) {
        zobrik::report_failure(error.what());
        return 1;
    }
}
