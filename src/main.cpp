#include <SDL.h>

#include <iostream>

#include "app/app.h"
#include "app/frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    try {
        zobrik::App app = zobrik::start_up();
        while (zobrik::run_frame(app) == zobrik::Outcome::play_on) {
        }
        return 0;
    } catch (const zobrik::StartupError& error) {
        std::cerr << "zobrik: " << error.what() << '\n';
        return 1;
    }
}
