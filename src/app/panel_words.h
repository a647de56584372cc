#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zobrik {

// What the side panel says in words was last said with: the line is said again only when the
// score or the record it shows changed, so that a screen reader hears each change once.
struct PanelWords {
    std::optional<int> score;  // none before the first line
    std::optional<std::string> record;
};

// "Score 300. Record 1200.": the record as the panel shows it (see shown_record); without one, or
// with an empty one, "No record."
std::string panel_in_words(int score, const std::optional<std::string_view>& record);

// The panel's line when its score or record (as shown) differs from what was last said; otherwise
// none.
std::optional<std::string> changed_panel_words(PanelWords& said, int score,
                                               const std::optional<std::string_view>& record);

// The line that says a game ended with this score. The new game's score of 0 is then taken as
// said: the line says that a new game begins.
std::string game_over_words(PanelWords& said, int final_score);

}  // namespace zobrik
