#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace zobrik {

// What a store asked for: a game's final score, or (none) only the first record, "0", made when
// there is no record file yet.
using StoreRequest = std::optional<int>;

// How a store ended.
struct StoreOutcome {
    enum class Result {
        already_kept,  // the file holds a record at least as great as asked: nothing written
        stored,        // the file was replaced by the record asked for
        failed,        // the record asked for is not kept, for the reason `why` gives
        abandoned,     // given up by the game before its turn came: nothing written
    };
    Result result = Result::already_kept;
    std::string why;

    bool kept() const { return result == Result::already_kept || result == Result::stored; }
    static StoreOutcome failure(std::string reason) { return {Result::failed, std::move(reason)}; }
};

// The part of a store made in this game's turn: what is in the file now decides what is written.
// The record is read again (another game may have stored one since a frame read it), and only a
// score that beats it replaces it whole with plain decimal digits; otherwise nothing is written. A
// record that cannot be read is not overwritten, since it may be a great one; with a score of 0
// there is nothing to store over it. Temporary files left by a killed game go first.
StoreOutcome store_in_turn(const std::filesystem::path& record, StoreRequest request);

// The lock that gives the games sharing the record their turns: a file beside the record on a
// desktop, and the name of the browser's lock in the browser.
std::filesystem::path lock_path(const std::filesystem::path& record);

// The line that tells the player a store failed, naming what was not stored and why.
std::string failed_store_message(StoreRequest request, const std::string& why);

}  // namespace zobrik
