#include <SDL.h>

#include "app/app.h"
#include "app/display.h"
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
                zobrik::lost_display(app.window.handle.get()).value_or("lost the display"));
            return 1;
        }
        return 0;
    } catch (const zobrik::StartupError& error) {
        zobrik::report_failure(error.what());
        return 1;
    }
}
