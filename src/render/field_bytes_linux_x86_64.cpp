#include <cstdint>
#include <cstring>
#include <utility>

#include "render/shown.h"

namespace zobrik {
namespace {

// 32 bytes, one move where the processor has 32-byte moves (AVX2), else two.
using Block = std::uint64_t __attribute__((vector_size(32)));
static_assert(sizeof(Field) % sizeof(Block) == 0, "a field is whole blocks");

// Ors into `differ` where one block of each differs.
[[gnu::always_inline]] inline void add_difference(Block& differ, const unsigned char* a,
                                                  const unsigned char* b) {
    Block from_a;
    Block from_b;
    std::memcpy(&from_a, a, sizeof from_a);
    std::memcpy(&from_b, b, sizeof from_b);
    differ |= from_a ^ from_b;
}

// All the fields' blocks, with no loop.
template <std::size_t... Index>
[[gnu::always_inline]] inline void add_differences(Block& differ, const Field& a, const Field& b,
                                                   std::index_sequence<Index...>) {
    const auto* bytes_a = reinterpret_cast<const unsigned char*>(a.data());
    const auto* bytes_b = reinterpret_cast<const unsigned char*>(b.data());
    (add_difference(differ, bytes_a + Index * sizeof(Block), bytes_b + Index * sizeof(Block)), ...);
}

}  // namespace

// Compiled twice, for processors with AVX2 and for any x86-64 processor; the loader picks one at
// start-up. With AVX2 a field's 800 bytes are 25 blocks of a load, an exclusive or and an or
// each: about half the instructions of the C library's comparison, which also finds where the
// bytes first differ, of no use here.
[[gnu::target_clones("avx2", "default")]] bool are_alike(const Field& a, const Field& b) {
    Block differ{};
    add_differences(differ, a, b, std::make_index_sequence<sizeof(Field) / sizeof(Block)>{});
    std::uint64_t words[4];
    std::memcpy(words, &differ, sizeof words);
    return (words[0] | words[1] | words[2] | words[3]) == 0;
}

}  // namespace zobrik
