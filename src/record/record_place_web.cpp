#include <emscripten.h>

#include "record/record_place.h"

namespace zobrik {
namespace {

// The folder's files live in the page's memory; the browser keeps a copy in IndexedDB. The page
// gets the means to bring the copy up to date from the browser's storage and to save it back,
// which a store does in its turn (store_worker_web.cpp), and brings it in once before the first
// frame. An entry that the browser's storage holds but that is not what
// the folder saved (edited by hand, say) makes the stored folder unreadable, reported as such by
// the store that reads it, rather than an error thrown where nobody catches it.
// (JavaScript, which the C++ formatter would break.)
// clang-format off
EM_ASYNC_JS(void, mount_browser_folder, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    const entriesAreSound = function() {
        return new Promise(function(resolve, reject) {
            const opening = indexedDB.open(path);
            opening.onerror = function() { reject(opening.error); };
            opening.onupgradeneeded = function() {};  // a new database: IDBFS makes its store
            opening.onsuccess = function() {
                const database = opening.result;
                if (!database.objectStoreNames.contains("FILE_DATA")) {
                    database.close();
                    resolve();
                    return;
                }
                const reading = database.transaction("FILE_DATA").objectStore("FILE_DATA").getAll();
                reading.onerror = function() { database.close(); reject(reading.error); };
                reading.onsuccess = function() {
                    database.close();
                    // What the browser's copy of the folder needs of each entry.
                    const bad = reading.result.find(function(entry) {
                        return !entry || !entry.timestamp ||
                               typeof entry.timestamp.getTime !== "function" ||
                               typeof entry.mode !== "number";
                    });
                    bad === undefined ? resolve()
                                      : reject(new Error("an entry is not one the game saved"));
                };
            };
        });
    };
    const synced = function(populate) {
        return new Promise(function(resolve, reject) {
            FS.syncfs(populate, function(failure) { failure ? reject(failure) : resolve(); });
        });
    };
    Module.zobrikRecord = {
        load: function() {
            return entriesAreSound().then(function() { return synced(true); })
                .catch(function(error) {
                    throw new Error("the browser's stored record cannot be read: " + error);
                });
        },
        save: function() {
            return synced(false).catch(function(error) {
                throw new Error("the browser did not keep it (" + error + ")");
            });
        },
    };
    await Module.zobrikRecord.load().catch(function() {});
});
// clang-format on

constexpr const char* RECORD_FOLDER = "/zobrik";

}  // namespace

std::filesystem::path prepare_record_place() {
    mount_browser_folder(RECORD_FOLDER);
    return std::filesystem::path(RECORD_FOLDER) / "record";
}

}  // namespace zobrik
