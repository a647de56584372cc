#include "game/figures.h"

namespace zobrik {

Colour random_colour(Rng& rng) {
    std::uniform_int_distribution<int> channel(30, 255);
    const auto next = [&] { return static_cast<std::uint8_t>(channel(rng)); };
    const std::uint8_t r = next();
    const std::uint8_t g = next();
    const std::uint8_t b = next();
    return {r, g, b};
}

Figure random_figure(Rng& rng) {
    std::uniform_int_distribution<std::size_t> pick(0, STARTING_FIGURES.size() - 1);
    return STARTING_FIGURES[pick(rng)];
}

}  // namespace zobrik
