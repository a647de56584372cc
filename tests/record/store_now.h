#pragma once

#include <filesystem>
#include <string>

#include "record/store_turn.h"

namespace zobrik::testing {

// A game over's store made at once, on this thread, its failure told on the log as the game tells
// it. Gives whether the file holds a record at least as great as the score.
inline bool store_now(const std::filesystem::path& record, int score, std::string& log) {
    const StoreOutcome outcome = store_record(record, score);
    if (!outcome.kept()) {
        log += failed_store_message(score, outcome.why) + '\n';
    }
    return outcome.kept();
}

}  // namespace zobrik::testing
