#include <cstring>

#include "render/shown.h"

namespace zobrik {

bool are_alike(const Field& a, const Field& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

}  // namespace zobrik
