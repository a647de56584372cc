#include <emscripten.h>

#include <array>
#include <deque>
#include <utility>

#include "record/store_worker.h"

namespace zobrik {
namespace {

// The page gives the game one thread, suspended between frames while the page goes on. A store
// takes its turn through the page's own event loop, beside the frames: the browser's lock across
// the page's tabs (named after the lock file, which is never made), then the page's copy of the
// folder brought up to date from the browser's storage (record_place_web.cpp). The first frame
// after that stores in the copy, in memory, which takes no time; the page then saves the copy
// back and lets go of the lock, beside the frames again. The frames look at how far each turn has
// come, so that the page never calls into the game's code while it is suspended.
// (JavaScript, which the C++ formatter would break.)
// clang-format off
EM_JS(int, ask_browser_turn, (const char* lock_name), {
    const turns = Module.zobrikTurns ||
        (Module.zobrikTurns = {count: 0, held: new Map(), last: Promise.resolve()});
    const name = UTF8ToString(lock_name);
    const turn = {step: "waiting", why: ""};
    const ended = new Promise(function(resolve) { turn.end = resolve; });
    const fail = function(error) {
        turn.step = "failed";
        turn.why = error && error.message ? error.message : String(error);
        turn.end();
    };
    const hold = function() {
        Module.zobrikRecord.load().then(function() { turn.step = "ready"; }, fail);
        return ended;
    };
    // One turn after the other: this tab's turns wait for each other as other tabs' do.
    turns.last = turns.last.then(function() {
        return navigator.locks ? navigator.locks.request(name, hold) : hold();
    }).catch(fail);
    turns.count += 1;
    turns.held.set(turns.count, turn);
    return turns.count;
});

EM_JS(int, browser_turn_step, (int number, char* why, int why_size), {
    const turn = Module.zobrikTurns.held.get(number);
    stringToUTF8(turn.why, why, why_size);
    return ["waiting", "ready", "saving", "saved", "failed"].indexOf(turn.step);
});

EM_JS(void, save_in_browser_turn, (int number), {
    const turn = Module.zobrikTurns.held.get(number);
    turn.step = "saving";
    Module.zobrikRecord.save().then(function() {
        turn.step = "saved";
        turn.end();
    }, function(error) {
        turn.step = "failed";
        turn.why = error.message;
        turn.end();
    });
});

EM_JS(void, end_browser_turn, (int number), {
    const turn = Module.zobrikTurns.held.get(number);
    Module.zobrikTurns.held.delete(number);
    turn.end();
});
// clang-format on

enum class TurnStep { waiting, ready, saving, saved, failed };

constexpr int WHY_SIZE = 512;

}  // namespace

struct StoreWorker::Queue {
    struct Asked {
        StoreRequest request;
        int turn;
        std::optional<StoreOutcome> stored;  // what the store in the copy did, while it is saved
    };

    std::filesystem::path record;
    std::deque<Asked> asked;  // the first is the store under way
    std::vector<FinishedStore> finished;

    void finish(const StoreOutcome& outcome) {
        end_browser_turn(asked.front().turn);
        finished.push_back({asked.front().request, outcome});
        asked.pop_front();
    }

    // Moves the stores on as far as their turns have come.
    void serve() {
        while (!asked.empty()) {
            Asked& store = asked.front();
            std::array<char, WHY_SIZE> why{};
            switch (static_cast<TurnStep>(browser_turn_step(store.turn, why.data(), WHY_SIZE))) {
                case TurnStep::waiting:
                case TurnStep::saving:
                    return;
                case TurnStep::ready: {
                    const StoreOutcome outcome = store_in_turn(record, store.request);
                    if (outcome.result != StoreOutcome::Result::stored) {
                        finish(outcome);
                        break;
                    }
                    store.stored = outcome;
                    save_in_browser_turn(store.turn);
                    return;
                }
                case TurnStep::saved:
                    finish(*store.stored);
                    break;
                case TurnStep::failed:
                    finish(StoreOutcome::failure(record.string() + ": " + why.data()));
                    break;
            }
        }
    }
};

StoreWorker::StoreWorker(std::filesystem::path record) : queue_(std::make_shared<Queue>()) {
    queue_->record = std::move(record);
}

StoreWorker::~StoreWorker() = default;

void StoreWorker::ask(StoreRequest request) {
    queue_->asked.push_back({request, ask_browser_turn(lock_path(queue_->record).c_str()), {}});
}

bool StoreWorker::is_busy() const {
    return !queue_->asked.empty();
}

std::vector<FinishedStore> StoreWorker::take_finished() {
    queue_->serve();
    return std::exchange(queue_->finished, {});
}

bool StoreWorker::wait_until_idle(std::chrono::steady_clock::time_point deadline) {
    constexpr unsigned LOOK_AGAIN_MS = 10;
    queue_->serve();
    while (is_busy() && std::chrono::steady_clock::now() < deadline) {
        emscripten_sleep(LOOK_AGAIN_MS);
        queue_->serve();
    }
    return !is_busy();
}

// The page's stores go on with its event loop while it is open; one being saved may still be.
std::vector<UnfinishedStore> StoreWorker::give_up() {
    std::vector<UnfinishedStore> unfinished;
    for (const Queue::Asked& store : queue_->asked) {
        unfinished.push_back({store.request, store.stored.has_value()});
    }
    return unfinished;
}

}  // namespace zobrik
