#pragma once

#include <filesystem>

#include "support/temp_folder.h"

namespace zobrik::testing {

// A fresh folder holding copies of the staged game folder's images and font, and the working
// directory while it lives, as the game expects: a record file made there is this folder's own.
class GameFolder {
  public:
    GameFolder() {
        for (const char* assets : {"img", "font"}) {
            std::filesystem::copy(std::filesystem::path(ZOBRIK_GAME_DIR) / assets, folder / assets);
        }
        std::filesystem::current_path(folder.path);
    }
    ~GameFolder() { std::filesystem::current_path(previous); }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::filesystem::path& path() const { return folder.path; }
    std::filesystem::path operator/(std::string_view name) const { return folder / name; }

  private:
    std::filesystem::path previous = std::filesystem::current_path();
    TempFolder folder;
};

}  // namespace zobrik::testing
