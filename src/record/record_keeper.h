#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "record/record_text.h"
#include "record/store_worker.h"

namespace zobrik {

// A game over waits at most this long, when the game is closed, for its store to finish.
inline constexpr std::chrono::seconds STORE_PATIENCE_AT_CLOSE{10};

// A first record that could not be made is tried again after this long: a folder that cannot be
// written stays so for a while, and each try costs a turn and a failing open.
inline constexpr std::chrono::seconds FIRST_RECORD_RETRY{5};

// The record file of a game: read in every frame, stored at game over. The stores run beside the
// frames, so the frames never wait for a slow disk or for another game that holds the record; the
// record a store writes shows in the frames once it is stored. Failures are told on the log, a line
// each appended to it, a lasting fault of the reading once and not in every frame.
class RecordKeeper {
  public:
    explicit RecordKeeper(std::filesystem::path path,
                          std::chrono::milliseconds first_record_retry = FIRST_RECORD_RETRY);

    const std::filesystem::path& path() const { return path_; }

    // The record text of this frame, as the file holds it now. A missing file is made holding
    // "0", beside the frames: "0" is given meanwhile. A file that cannot be read, or made, gives
    // no record; the game goes on, reads it again in the next frame and tries to make it again
    // once the retry's time has passed.
    std::optional<RecordText> read_for_frame(std::string& log);

    // Stores the greater of the record and the final score, beside the frames (see store_record).
    // A score that does not beat the record the file holds now asks for no store at all.
    void store_final_score(int score);

    // Waits for the stores asked for, at most `patience`, and reports how they ended. A store
    // still waiting for its turn then is given up and reported as not stored (it never writes);
    // one being written then is reported as one that may not be stored.
    void finish_stores(std::chrono::milliseconds patience, std::string& log);

  private:
    void report_finished(std::string& log);
    std::optional<RecordText> no_record(std::string& log, const std::string& why);

    std::filesystem::path path_;
    StoreWorker worker_;
    std::chrono::milliseconds first_record_retry_;
    std::chrono::steady_clock::time_point next_first_record_try_{};
    bool making_first_record_ = false;
    std::optional<std::string> first_record_failure_;  // why the missing file could not be made
    bool read_failure_reported_ = false;
};

}  // namespace zobrik
