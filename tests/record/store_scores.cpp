// store_scores FOLDER SCORE...: stores each score in turn into FOLDER/record as a game over does,
// reporting failures on stderr as the game does, and exits with the number of stores that failed.
// store_scores FOLDER rising: stores ever higher records, one above the stored one, until killed.
// The tests run several of these at once, and kill them at random moments.

#include <csignal>
#include <iostream>
#include <string>

#include "record/record_text.h"
#include "store_now.h"

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::cerr << "usage: store_scores FOLDER SCORE... | FOLDER rising\n";
        return 255;
    }
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);  // as the game does
#endif
    const std::filesystem::path record = std::filesystem::path(argv[1]) / "record";
    if (argc == 3 && std::string(argv[2]) == "rising") {
        for (;;) {
            const auto text = zobrik::read_record_text(record).text;
            std::string log;
            zobrik::testing::store_now(record, std::stoi(text ? text->line : "0") + 1, log);
            std::cerr << log;
        }
    }
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        std::string log;
        failed += zobrik::testing::store_now(record, std::stoi(argv[i]), log) ? 0 : 1;
        std::cerr << log;
    }
    return failed;
}
