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

bool is_canonical(std::string_view digits) {
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos &&
           (digits == "0" || digits.front() != '0');
}

bool is_at_least(std::string_view digits, std::string_view other) {
    return digits.size() != other.size() ? digits.size() > other.size() : digits >= other;
}

// An independent reading for numbers that fit: spaces, an optional sign, digits, spaces.
std::optional<long long> plain_number(std::string_view text) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(space);
    const std::size_t last = text.find_last_not_of(space);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, last - first + 1);
    if (!text.empty() && text.front() == '+' && text.size() > 1 && text[1] != '-') {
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
    const bool complete = (*header & 0x80000000U) == 0;
    const zobrik::RecordText record{std::string(reinterpret_cast<const char*>(data), size),
                                    complete};

    const std::optional<std::string> stored = zobrik::new_record(record, score);
    const std::string score_digits = std::to_string(score);
    if (!stored) {
        // Only a number cut off inside its digits is kept as it stands.
        check(!complete && !record.line.empty() && record.line.back() >= '0' &&
              record.line.back() <= '9');
        return 0;
    }
    check(is_canonical(*stored));
    check(is_at_least(*stored, score_digits));
    if (const std::optional<long long> number = plain_number(record.line); number && complete) {
        check(*stored == std::to_string(std::max<long long>(*number, score)));
    }
    return 0;
}
