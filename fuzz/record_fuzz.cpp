// Any record text and final score through the choice of the record to store.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "record/record_value.h"

namespace {

using zobrik::fuzz::check;
using zobrik::fuzz::take_header;

// A number too long for any integer: optional space, an optional plus, digits, optional space.
bool is_long_number(std::string_view text) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(space);
    const std::size_t last = text.find_last_not_of(space);
    if (first == std::string_view::npos) {
        return false;
    }
    text = text.substr(first, last - first + 1);
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    return text.size() > 18 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// An independent reading for numbers that fit: spaces, an optional plus, digits, spaces. A
// negative number counts as none.
std::optional<long long> plain_number(std::string_view text) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(space);
    const std::size_t last = text.find_last_not_of(space);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, last - first + 1);
    if (text.front() == '-') {
        return std::nullopt;
    }
    if (text.front() == '+' && text.size() > 1 && text[1] != '-') {
        text.remove_prefix(1);
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<std::uint32_t> header = take_header<std::uint32_t>(data, size);
    if (!header) {
        return 0;
    }
    const int score = static_cast<int>(*header & 0x7FFFFFFF);
    const std::string_view line(reinterpret_cast<const char*>(data), size);

    const std::optional<std::string> stored = zobrik::new_record(line, score);
    const std::optional<long long> number = plain_number(line);
    if (!stored) {
        // Nothing is written only over a record at least as great as the score.
        check(number ? *number >= score : is_long_number(line));
        return 0;
    }
    // Only the score is ever written, and only over a record below it or over no number.
    check(*stored == std::to_string(score));
    check(!number || *number < score);
    return 0;
}
