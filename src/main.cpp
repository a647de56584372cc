#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/frame.h"
#include "window/failure_report.h"

int main(int /*argc*/, char* /*argv*/[]) {
    std::optional<zobrik::App> app;
    try {
        app.emplace(zobrik::start_up());
    } catch (const zobrik::StartupError& error) {
        zobrik::report_failure(zobrik::FailureTime::at_start, error.what());
        return 1;
    }
    zobrik::Outcome outcome = zobrik::Outcome::play_on;
    std::optional<std::string> failure;
    try {
        while (outcome == zobrik::Outcome::play_on) {
            outcome = zobrik::run_frame(*app);
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // A failure in play still closes the game: a store that waits is finished, or its score named.
    const std::optional<std::string> lost = app->display->lost();
    const std::string closing = zobrik::close_game(*app);
    if (outcome == zobrik::Outcome::display_lost || lost) {
        zobrik::report_failure(zobrik::FailureTime::in_play, lost.value_or("lost the display"),
                               closing);
        // The window and what SDL made on that display cannot be undone without it: SDL
        // would wait for its answer for ever. The system frees them with the process.
        std::_Exit(1);
    }
    if (failure) {
        zobrik::report_failure(zobrik::FailureTime::in_play, "the game stopped: " + *failure,
                               closing);
        return 1;
    }
    std::fputs(closing.c_str(), stderr);
    return 0;
}
