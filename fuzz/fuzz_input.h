#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace zobrik::fuzz {

// A broken invariant is a crash, which is what libFuzzer reports and keeps.
inline void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The fixed-size value at the start of an input, and the bytes after it; too short an input has
// none and is skipped.
template <class T>
std::optional<T> take_header(const std::uint8_t*& data, std::size_t& size) {
    if (size < sizeof(T)) {
        return std::nullopt;
    }
    T value;
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    size -= sizeof value;
    return value;
}

}  // namespace zobrik::fuzz
