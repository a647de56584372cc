#include <SDL.h>

#include "app/app.h"
#include "app/frame.h"
#include "app/startup_report.h"

int main(int /*argc*/, char* /*argv*/[]) {
    try {
        zobrik::App app = zobrik::start_up();
        while (zobrik::run_frame(app) == zobrik::Outcome::play_on) {
        }
        return 0;
    } catch (const zobrik::StartupError& error) {
        zobrik::report_startup_failure(error.what());
        return 1;
    }
}
