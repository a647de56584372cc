#include <emscripten.h>

#include <array>
#include <utility>

#include "record/file_lock.h"

namespace zobrik {
namespace {

// In the browser the record's folder is the page's own copy of what the browser keeps, and every
// tab of the game has one. So the lock is the browser's, shared by all tabs of the page's origin
// (named after the lock file, which is never made), and once it is held the copy is brought up to
// date from the browser's storage: a store then reads what any other tab stored before it. Gives
// the held lock's number, or 0 with the reason written to `why`.
// (JavaScript, which the C++ formatter would break.)
// clang-format off
EM_ASYNC_JS(int, take_browser_lock, (const char* name, int patience, char* why, int why_size), {
    const fail = function(reason) {
        stringToUTF8(reason, why, why_size);
        return 0;
    };
    let release = function() {};
    // A page that is not a secure context (served by address on a local network, say) has no
    // Web Locks: it keeps its record all the same, and only two of its tabs storing within the
    // same few milliseconds could then lose one of the scores.
    if (navigator.locks) {
        const held = new Promise(function(resolve) { release = resolve; });
        try {
            await new Promise(function(granted, refused) {
                const waiting = {signal: AbortSignal.timeout(patience)};
                navigator.locks.request(UTF8ToString(name), waiting, function() {
                    granted();
                    return held;
                }).catch(refused);
            });
        } catch (error) {
            return fail(error.name === "TimeoutError"
                        ? "another tab has held the lock for " + patience + " ms"
                        : "the browser refused the lock: " + error);
        }
    }
    const failure = await new Promise(function(resolve) { FS.syncfs(true, resolve); });
    if (failure) {
        release();
        return fail("the browser's stored record cannot be read: " + failure);
    }
    const locks = Module.zobrikLocks || (Module.zobrikLocks = {count: 0, held: new Map()});
    locks.count += 1;
    locks.held.set(locks.count, release);
    return locks.count;
});
// clang-format on

// (JavaScript, which the C++ formatter would break.)
// clang-format off
EM_JS(void, let_go_of_browser_lock, (int number), {
    const release = Module.zobrikLocks.held.get(number);
    Module.zobrikLocks.held.delete(number);
    release();
});
// clang-format on

}  // namespace

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& path,
                                          std::chrono::milliseconds patience, std::string& why) {
    std::array<char, 512> reason{};
    const int number = take_browser_lock(path.c_str(), static_cast<int>(patience.count()),
                                         reason.data(), static_cast<int>(reason.size()));
    if (number == 0) {
        why = path.string() + ": " + reason.data();
        return std::nullopt;
    }
    return FileLock(number);
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

FileLock::~FileLock() {
    if (handle_ >= 0) {
        let_go_of_browser_lock(static_cast<int>(handle_));
    }
}

}  // namespace zobrik
