#include "record/record_value.h"

#include <cassert>
#include <charconv>

#include "record/record_text.h"

namespace zobrik {
namespace {

constexpr std::string_view SPACE = " \t\n\v\f\r";

bool is_space_only(std::string_view text) {
    return text.find_first_not_of(SPACE) == std::string_view::npos;
}

}  // namespace

std::optional<std::string> new_record(std::string_view line, int score) {
    assert(score >= 0);
    std::string scored = std::to_string(score);
    std::string_view text = line.substr(std::min(line.find_first_not_of(SPACE), line.size()));
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    // Unsigned, so that a negative record is no number: it is below every score.
    unsigned long long record = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), record);
    const std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (error == std::errc::invalid_argument || !is_space_only(rest)) {
        return scored;
    }
    const bool may_go_on = rest.empty() && line.size() >= RECORD_READ_LIMIT;
    if (error == std::errc::result_out_of_range || may_go_on ||
        record >= static_cast<unsigned long long>(score)) {
        return std::nullopt;
    }
    return scored;
}

}  // namespace zobrik
