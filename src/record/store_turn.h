#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace zobrik {

// A game's turn to store the record, among all the games that share it: other processes on a
// desktop (through an exclusive lock on a lock file beside the record, made the first time, never
// written and never deleted). While a turn is held, nobody else reads the record to change it;
// it ends when this is destroyed. In the browser the turn is the browser's lock across the page's
// tabs, with the page's copy of the folder brought up to date, and saved back when committing.
class StoreTurn {
  public:
    // Waits, blocking, for as long as it takes, in turn with the other games that wait. Gives
    // nothing, with `why` naming the lock file and the reason, when the turn cannot be had at all.
    static std::optional<StoreTurn> wait(const std::filesystem::path& record, std::string& why);

    // Makes what was stored in this turn durable. Gives false, with `why`, only where the new
    // record is then not kept.
    bool commit(std::string& why);

    ~StoreTurn();
    StoreTurn(StoreTurn&& other) noexcept;
    StoreTurn(const StoreTurn&) = delete;
    StoreTurn& operator=(const StoreTurn&) = delete;
    StoreTurn& operator=(StoreTurn&&) = delete;

  private:
    StoreTurn(std::intptr_t handle, std::filesystem::path record)
        : handle_(handle), record_(std::move(record)) {}
    std::intptr_t handle_ = -1;  // the lock file's descriptor, or its Windows HANDLE
    std::filesystem::path record_;
};

// The lock file beside the record.
std::filesystem::path lock_path(const std::filesystem::path& record);

}  // namespace zobrik
