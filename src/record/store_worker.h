#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "record/record_store.h"

namespace zobrik {

// A store asked for, and how it ended.
struct FinishedStore {
    StoreRequest request;
    StoreOutcome outcome;
};

// A store given up before it finished: whether it was being written already, and so may still
// be stored.
struct UnfinishedStore {
    StoreRequest request;
    bool being_written = false;
};

// Runs the record's stores beside the frame loop, one after another in the order asked, so that
// a slow disk or another game's long hold of the record never holds up a frame: on a desktop on a
// thread of its own; in the browser, which gives the game one thread, through the page's own event
// loop, the frames moving each store on as its turn comes (see take_finished).
class StoreWorker {
  public:
    explicit StoreWorker(std::filesystem::path record);
    // Does not wait: a store still waiting for its turn is left to end with the process.
    ~StoreWorker();
    StoreWorker(StoreWorker&&) noexcept = default;
    StoreWorker(const StoreWorker&) = delete;
    StoreWorker& operator=(const StoreWorker&) = delete;
    StoreWorker& operator=(StoreWorker&&) = delete;

    void ask(StoreRequest request);

    // Whether a store asked for has not yet finished.
    bool is_busy() const;

    // The stores finished since the last call, in the order asked. Called in every frame (in the
    // browser, that is where a store whose turn has come is made).
    std::vector<FinishedStore> take_finished();

    // Waits until every store asked for has finished, but not past the deadline; gives whether
    // they all did.
    bool wait_until_idle(std::chrono::steady_clock::time_point deadline);

    // Gives up the stores asked for and not yet finished, and gives them. One that has not had its
    // turn yet never writes anything (it is dropped when its turn comes); one being written now
    // cannot be stopped and may still be stored. Stores asked for later are made as usual.
    std::vector<UnfinishedStore> give_up();

    // The requests and outcomes, shared with where the stores run.
    struct Queue;

  private:
    std::shared_ptr<Queue> queue_;
};

}  // namespace zobrik
