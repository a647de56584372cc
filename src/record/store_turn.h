#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "record/record_store.h"

namespace zobrik {

// A game's turn to store the record, among all the games that share it: other processes on a
// desktop (through an exclusive lock on a lock file beside the record, made the first time, never
// written and never deleted). While a turn is held, nobody else reads the record to change it;
// it ends when this is destroyed. (The page takes its turns in its own way: store_worker_web.cpp.)
class StoreTurn {
  public:
    // Waits, blocking, for as long as it takes, in turn with the other games that wait. Gives
    // nothing, with `why` naming the lock file and the reason, when the turn cannot be had at all.
    static std::optional<StoreTurn> wait(const std::filesystem::path& record, std::string& why);

    // Makes the replacement of `file` in this turn durable. Gives false, with `why` naming the
    // folder and the reason, where it may not survive a power loss.
    bool commit(const std::filesystem::path& file, std::string& why);

    ~StoreTurn();
    StoreTurn(StoreTurn&& other) noexcept;
    StoreTurn(const StoreTurn&) = delete;
    StoreTurn& operator=(const StoreTurn&) = delete;
    StoreTurn& operator=(StoreTurn&&) = delete;

  private:
    explicit StoreTurn(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_ = -1;  // the lock file's descriptor, or its Windows HANDLE
};

// A whole store, as one transaction: waits for this game's turn for as long as it takes, stores
// in it (into the file a player's link names, if the record is one: see stored_file) and commits.
// Once the turn has come, `go_on` says whether the store is still wanted: one the game has given
// up meanwhile (its close said the score is not stored) writes nothing and is abandoned. Blocks:
// the game runs it on a thread beside its frames.
StoreOutcome store_record(
    const std::filesystem::path& record, StoreRequest request,
    const std::function<bool()>& go_on = [] { return true; });

}  // namespace zobrik
