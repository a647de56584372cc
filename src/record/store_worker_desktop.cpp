#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "record/store_turn.h"
#include "record/store_worker.h"

namespace zobrik {

// Shared by the frames and the store's thread, which keeps it alive for as long as it runs.
struct StoreWorker::Queue {
    struct Asked {
        StoreRequest request;
        bool given_up = false;
    };
    std::filesystem::path record;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Asked> asked;  // the first is the store under way
    bool writing = false;     // the first has had its turn and is being written
    std::vector<FinishedStore> finished;
    // Whether `finished` holds any: read without the lock in every frame, which most frames need
    // not take. Set and cleared under the lock.
    std::atomic<bool> has_finished = false;
    bool closing = false;
    std::thread thread;
};

namespace {

void serve(const std::shared_ptr<StoreWorker::Queue>& queue) {
    std::unique_lock lock(queue->mutex);
    for (;;) {
        queue->changed.wait(lock, [&] { return queue->closing || !queue->asked.empty(); });
        if (queue->asked.empty()) {
            return;
        }
        const StoreRequest request = queue->asked.front().request;
        StoreOutcome outcome{StoreOutcome::Result::abandoned, {}};
        if (!queue->asked.front().given_up) {
            lock.unlock();
            // Decided under the lock, so that a store is either given up or being written.
            outcome = store_record(queue->record, request, [&] {
                const std::lock_guard deciding(queue->mutex);
                queue->writing = !queue->asked.front().given_up;
                return queue->writing;
            });
            lock.lock();
        }
        queue->writing = false;
        queue->asked.pop_front();
        queue->finished.push_back({request, outcome});
        queue->has_finished.store(true, std::memory_order_release);
        queue->changed.notify_all();
    }
}

}  // namespace

StoreWorker::StoreWorker(std::filesystem::path record) : queue_(std::make_shared<Queue>()) {
    queue_->record = std::move(record);
}

StoreWorker::~StoreWorker() {
    if (!queue_ || !queue_->thread.joinable()) {
        return;
    }
    std::unique_lock lock(queue_->mutex);
    queue_->closing = true;
    queue_->changed.notify_all();
    const bool idle = queue_->asked.empty();
    lock.unlock();
    if (idle) {
        queue_->thread.join();
    } else {
        queue_->thread.detach();
    }
}

void StoreWorker::ask(StoreRequest request) {
    const std::lock_guard lock(queue_->mutex);
    if (!queue_->thread.joinable()) {
        queue_->thread = std::thread(serve, queue_);
    }
    queue_->asked.push_back({request});
    queue_->changed.notify_all();
}

bool StoreWorker::is_busy() const {
    const std::lock_guard lock(queue_->mutex);
    return !queue_->asked.empty();
}

std::vector<FinishedStore> StoreWorker::take_finished() {
    if (!queue_->has_finished.load(std::memory_order_acquire)) {
        return {};  // one that finishes meanwhile is taken in the next frame
    }
    const std::lock_guard lock(queue_->mutex);
    queue_->has_finished.store(false, std::memory_order_relaxed);
    return std::exchange(queue_->finished, {});
}

bool StoreWorker::wait_until_idle(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(queue_->mutex);
    return queue_->changed.wait_until(lock, deadline, [&] { return queue_->asked.empty(); });
}

std::vector<UnfinishedStore> StoreWorker::give_up() {
    const std::lock_guard lock(queue_->mutex);
    std::vector<UnfinishedStore> unfinished;
    for (Queue::Asked& store : queue_->asked) {
        const bool being_written = queue_->writing && &store == &queue_->asked.front();
        if (!store.given_up) {
            store.given_up = !being_written;
            unfinished.push_back({store.request, being_written});
        }
    }
    return unfinished;
}

}  // namespace zobrik
