#include <emscripten.h>

#include <array>
#include <utility>

#include "record/store_turn.h"

namespace zobrik {
namespace {

// The browser's lock across the page's tabs, named after the lock file (which is never made),
// then the page's copy of the folder brought up to date (record_place_web.cpp). The game is
// suspended meanwhile, while the page goes on. Gives the turn's number, or 0 with the reason
// written to `why`.
// (JavaScript, which the C++ formatter would break.)
// clang-format off
EM_ASYNC_JS(int, take_browser_turn, (const char* name, char* why, int why_size), {
    const turns = Module.zobrikTurns || (Module.zobrikTurns = {count: 0, held: new Map()});
    let release = function() {};
    if (navigator.locks) {
        const held = new Promise(function(resolve) { release = resolve; });
        await new Promise(function(granted) {
            navigator.locks.request(UTF8ToString(name), function() {
                granted();
                return held;
            });
        });
    }
    try {
        await Module.zobrikRecord.load();
    } catch (error) {
        release();
        stringToUTF8(error.message, why, why_size);
        return 0;
    }
    turns.count += 1;
    turns.held.set(turns.count, release);
    return turns.count;
});

EM_ASYNC_JS(int, save_browser_folder, (char* why, int why_size), {
    try {
        await Module.zobrikRecord.save();
        return 1;
    } catch (error) {
        stringToUTF8(error.message, why, why_size);
        return 0;
    }
});

EM_JS(void, end_browser_turn, (int number), {
    const release = Module.zobrikTurns.held.get(number);
    Module.zobrikTurns.held.delete(number);
    release();
});
// clang-format on

constexpr int WHY_SIZE = 512;

}  // namespace

std::optional<StoreTurn> StoreTurn::wait(const std::filesystem::path& record, std::string& why) {
    std::array<char, WHY_SIZE> reason{};
    const int number = take_browser_turn(lock_path(record).c_str(), reason.data(), WHY_SIZE);
    if (number == 0) {
        why = record.string() + ": " + reason.data();
        return std::nullopt;
    }
    return StoreTurn(number, record);
}

bool StoreTurn::commit(std::string& why) {
    std::array<char, WHY_SIZE> reason{};
    if (save_browser_folder(reason.data(), WHY_SIZE) != 0) {
        return true;
    }
    why = record_.string() + ": " + reason.data();
    return false;
}

StoreTurn::StoreTurn(StoreTurn&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), record_(std::move(other.record_)) {}

StoreTurn::~StoreTurn() {
    if (handle_ >= 0) {
        end_browser_turn(static_cast<int>(handle_));
    }
}

}  // namespace zobrik
