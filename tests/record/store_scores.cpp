// store_scores FOLDER SCORE...: stores each score in turn into FOLDER/record as a game over does,
// reporting failures on stderr as the game does. Exits with the number of stores that failed.
// The stress tests run several of these at once.

#include <csignal>
#include <iostream>
#include <string>

#include "record/record_file.h"

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::cerr << "usage: store_scores FOLDER SCORE...\n";
        return 255;
    }
    std::signal(SIGXFSZ, SIG_IGN);
    const zobrik::RecordFile file{std::filesystem::path(argv[1]) / "record"};
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        failed += zobrik::set_record(file, std::stoi(argv[i]), std::cerr) ? 0 : 1;
    }
    return failed;
}
