#include "busy_game.h"

#include <cstdlib>
#include <string>

#include "game/figures.h"

namespace zobrik::bench {

GameState busy_game(Rng& rng) {
    GameState state = new_game(rng);
    std::bernoulli_distribution settled(0.7);
    for (int y = H / 2; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (settled(rng)) {
                state.field[y][x] = get_color(rng);
            }
        }
        state.field[y][y % W].reset();
    }
    return state;
}

Field full_field(Rng& rng) {
    Field field;
    for (Row& row : field) {
        for (auto& cell : row) {
            cell = get_color(rng);
        }
    }
    return field;
}

GameFolder::GameFolder() : previous(std::filesystem::current_path()) {
    std::string name = (std::filesystem::temp_directory_path() / "zobrik-bench-XXXXXX").string();
    path = ::mkdtemp(name.data());
    for (const char* folder : {"img", "font"}) {
        std::filesystem::create_directory_symlink(std::filesystem::path(ZOBRIK_GAME_DIR) / folder,
                                                  path / folder);
    }
    std::filesystem::current_path(path);
}

GameFolder::~GameFolder() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(path);
}

}  // namespace zobrik::bench
