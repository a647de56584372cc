#pragma once

#include <random>

namespace zobrik {

// Every random choice of the game comes from one generator that the caller owns,
// so a test can seed it and replay a game exactly.
using Rng = std::mt19937;

// A generator seeded from the operating system's entropy source, different at every start.
Rng unpredictable_rng();

}  // namespace zobrik
