#include <emscripten.h>

#include <array>
#include <deque>
#include <utility>

#include "record/store_turn.h"
#include "record/store_worker.h"

namespace zobrik {

// The page has one thread, the game's, which a wait of its own would suspend with every frame.
// So a store runs in the page's event loop, between frames: it waits for its turn there, and
// calls back into the game for the part made in its turn (zobrik_store_in_turn) and when it is
// over (zobrik_store_finished).
struct StoreWorker::Queue {
    std::filesystem::path record;
    std::deque<StoreRequest> asked;  // the first is the store under way
    StoreOutcome outcome_in_turn;
    std::vector<FinishedStore> finished;
    std::array<char, 512> why{};
};

extern "C" {

// The store's part in its turn; gives whether it wrote, so that the folder is saved.
EMSCRIPTEN_KEEPALIVE int zobrik_store_in_turn(StoreWorker::Queue* queue) {
    queue->outcome_in_turn = store_in_turn(queue->record, queue->asked.front());
    return queue->outcome_in_turn.written ? 1 : 0;
}

// The store is over; `failure` says why the turn failed, if it did.
EMSCRIPTEN_KEEPALIVE void zobrik_store_finished(StoreWorker::Queue* queue, int turn_failed) {
    StoreOutcome outcome = std::exchange(queue->outcome_in_turn, {});
    if (turn_failed != 0) {
        outcome = {false, outcome.written, queue->record.string() + ": " + queue->why.data()};
    }
    queue->finished.push_back({queue->asked.front(), outcome});
    queue->asked.pop_front();
}
}

namespace {

// (JavaScript, which the C++ formatter would break.)
// clang-format off
EM_JS(void, queue_browser_store, (StoreWorker::Queue* queue, const char* name, char* why, int why_size), {
    const lock = UTF8ToString(name);
    const store = function() {
        return Module.zobrikRecord.inTurn(lock, function() { return _zobrik_store_in_turn(queue); })
            .then(function() { _zobrik_store_finished(queue, 0); },
                  function(error) {
                      stringToUTF8(error.message || String(error), why, why_size);
                      _zobrik_store_finished(queue, 1);
                  });
    };
    Module.zobrikStores = (Module.zobrikStores || Promise.resolve()).then(store);
});
// clang-format on

}  // namespace

StoreWorker::StoreWorker(std::filesystem::path record) : queue_(std::make_shared<Queue>()) {
    queue_->record = std::move(record);
}

// The page's stores go on for as long as the page is open.
StoreWorker::~StoreWorker() = default;

void StoreWorker::ask(StoreRequest request) {
    queue_->asked.push_back(request);
    queue_browser_store(queue_.get(), lock_path(queue_->record).c_str(), queue_->why.data(),
                        static_cast<int>(queue_->why.size()));
}

bool StoreWorker::is_busy() const {
    return !queue_->asked.empty();
}

std::vector<FinishedStore> StoreWorker::take_finished() {
    return std::exchange(queue_->finished, {});
}

bool StoreWorker::wait_until_idle(std::chrono::steady_clock::time_point deadline) {
    while (is_busy() && std::chrono::steady_clock::now() < deadline) {
        emscripten_sleep(10);
    }
    return !is_busy();
}

std::vector<StoreRequest> StoreWorker::unfinished() const {
    return {queue_->asked.begin(), queue_->asked.end()};
}

}  // namespace zobrik
