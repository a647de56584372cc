#include "app/assets.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/readable_file.h"
#include "window/startup_error.h"

namespace zobrik {
namespace {

[[noreturn]] void fail_on_asset(const std::string& what) {
    fail_start_up("cannot start: " + what +
                  " (run the game from its folder, which holds img/ and font/)");
}

const char* file_of(Asset asset) {
    switch (asset) {
        case Asset::window_background:
            return WINDOW_BACKGROUND_FILE;
        case Asset::playfield_background:
            return PLAYFIELD_BACKGROUND_FILE;
        case Asset::font:
            return FONT_FILE;
    }
    return FONT_FILE;
}

// The whole file, read without blocking on anything but a regular file.
std::vector<char> read_asset(const char* name) {
    ReadableFile file(name);
    std::optional<std::vector<char>> content;
    if (file.is_open()) {
        content = file.read_all();
    }
    if (!content) {
        fail_on_asset(file.error());
    }
    return std::move(*content);
}

}  // namespace

void load_screen_assets(Screen& screen) {
    AssetBytes assets{read_asset(WINDOW_BACKGROUND_FILE), read_asset(PLAYFIELD_BACKGROUND_FILE),
                      read_asset(FONT_FILE)};
    if (const std::optional<BadAsset> bad = load_assets(screen, std::move(assets))) {
        fail_on_asset(std::string(file_of(bad->asset)) + ": " + bad->reason);
    }
}

}  // namespace zobrik
