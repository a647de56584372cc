#include "record/record_value.h"

#include <algorithm>
#include <cassert>
#include <string_view>

namespace zobrik {
namespace {

constexpr std::string_view SPACE = " \t\n\v\f\r";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Digits without leading zeros compare by length first, then letter by letter.
bool is_greater(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() > b.size() : a > b;
}

}  // namespace

std::optional<std::string> new_record(const RecordText& record, int score) {
    assert(score >= 0);
    const std::string score_digits = std::to_string(score);
    std::string_view text = record.line;

    const auto skip_space = [&] {
        text.remove_prefix(std::min(text.find_first_not_of(SPACE), text.size()));
    };
    skip_space();
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t digit_count = 0;
    while (digit_count < text.size() && is_digit(text[digit_count])) {
        ++digit_count;
    }
    std::string_view digits = text.substr(0, digit_count);
    text.remove_prefix(digit_count);

    if (!record.complete && digit_count > 0 && text.empty()) {
        return std::nullopt;  // cut off inside its digits
    }
    skip_space();
    if (digits.empty() || !text.empty() || negative) {
        return score_digits;  // no record, or one below every score
    }
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return is_greater(digits, score_digits) ? std::string(digits) : score_digits;
}

}  // namespace zobrik
