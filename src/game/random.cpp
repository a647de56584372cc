#include "game/random.h"

#include <array>

namespace zobrik {

Rng unpredictable_rng() {
    std::random_device entropy;
    std::array<std::random_device::result_type, Rng::state_size> words{};
    for (auto& word : words) {
        word = entropy();
    }
    std::seed_seq seed(words.begin(), words.end());
    return Rng(seed);
}

}  // namespace zobrik
