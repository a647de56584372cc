#include <utility>

#include "record/store_worker.h"

namespace zobrik {

// The page has one thread, the game's, and a store in the browser takes little time: the lock
// across tabs and the page's copy of the folder, both in memory, and one IndexedDB transaction. So
// a store runs when asked, the game suspended meanwhile while the page goes on (StoreTurn).
struct StoreWorker::Queue {
    std::filesystem::path record;
    std::vector<FinishedStore> finished;
};

StoreWorker::StoreWorker(std::filesystem::path record) : queue_(std::make_shared<Queue>()) {
    queue_->record = std::move(record);
}

StoreWorker::~StoreWorker() = default;

void StoreWorker::ask(StoreRequest request) {
    queue_->finished.push_back({request, store_record(queue_->record, request)});
}

bool StoreWorker::is_busy() const {
    return false;
}

std::vector<FinishedStore> StoreWorker::take_finished() {
    return std::exchange(queue_->finished, {});
}

bool StoreWorker::wait_until_idle(std::chrono::steady_clock::time_point /*deadline*/) {
    return true;
}

std::vector<StoreRequest> StoreWorker::unfinished() const {
    return {};
}

}  // namespace zobrik
