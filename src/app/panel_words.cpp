#include "app/panel_words.h"

namespace zobrik {

std::string panel_in_words(int score, const std::optional<std::string_view>& record) {
    const std::string_view shown = record.value_or("");
    return "Score " + std::to_string(score) + ". " +
           (shown.empty() ? std::string("No record.") : "Record " + std::string(shown) + ".");
}

std::optional<std::string> changed_panel_words(PanelWords& said, int score,
                                               const std::optional<std::string_view>& record) {
    if (said.score == score && said.record == record) {
        return std::nullopt;
    }
    said = {score, record ? std::optional<std::string>(*record) : std::nullopt};
    return panel_in_words(score, record);
}

std::string game_over_words(PanelWords& said, int final_score) {
    said.score = 0;
    return "Game over, with a score of " + std::to_string(final_score) + ". A new game begins.";
}

}  // namespace zobrik
