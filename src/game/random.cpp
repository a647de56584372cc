#include "game/random.h"

#include <array>

namespace zobrik {

Rng unpredictable_rng() {
    // 256 bits of the system's entropy make every start its own; the seed sequence spreads them
    // over the whole state. Each word is a call of the entropy source, which can be slow (20 us
    // a word measured on a machine whose processor gives them): a word for each of the 624 of the
    // state would hold up the first frame by 12 ms.
    std::random_device entropy;
    std::array<std::random_device::result_type, 8> words{};
    for (auto& word : words) {
        word = entropy();
    }
    std::seed_seq seed(words.begin(), words.end());
    return Rng(seed);
}

}  // namespace zobrik
