#include "app/panel_words.h"

#include "render/record_display.h"

namespace zobrik {
namespace {

std::optional<std::string_view> shown_record(const std::optional<std::string_view>& record) {
    if (!record) {
        return std::nullopt;
    }
    return displayed_record(*record);
}

}  // namespace

std::string panel_in_words(int score, const std::optional<std::string_view>& record) {
    const std::string_view shown = shown_record(record).value_or("");
    return "Score " + std::to_string(score) + ". " +
           (shown.empty() ? std::string("No record.") : "Record " + std::string(shown) + ".");
}

std::optional<std::string> changed_panel_words(PanelWords& said, int score,
                                               const std::optional<std::string_view>& record) {
    const std::optional<std::string_view> shown = shown_record(record);
    if (said.score == score && said.record == shown) {
        return std::nullopt;
    }
    said = {score, shown ? std::optional<std::string>(*shown) : std::nullopt};
    return panel_in_words(score, record);
}

std::string game_over_words(PanelWords& said, int final_score) {
    said.score = 0;
    return "Game over, with a score of " + std::to_string(final_score) + ". A new game begins.";
}

}  // namespace zobrik
