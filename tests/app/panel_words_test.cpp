#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/panel_words.h"
#include "render/record_display.h"

namespace zobrik {
namespace {

// The words for a frame that read this record line, as the frame hands it over: as shown.
std::string words(int score, const std::optional<std::string_view>& line) {
    return panel_in_words(score, shown_record(line));
}

std::optional<std::string> changed_words(PanelWords& said, int score,
                                         const std::optional<std::string_view>& line) {
    return changed_panel_words(said, score, shown_record(line));
}

TEST(PanelWordsTest, SayTheScoreAndTheRecordAsThePanelShowsIt) {
    EXPECT_EQ(words(0, "0\n"), "Score 0. Record 0.");
    EXPECT_EQ(words(1500, "12300\r\n"), "Score 1500. Record 12300.");
    EXPECT_EQ(words(100, "best: 7"), "Score 100. Record best: 7.");
    EXPECT_EQ(words(100, std::string(40, '9')), "Score 100. Record " + std::string(32, '9') + ".");
    EXPECT_EQ(words(300, std::nullopt), "Score 300. No record.");
    EXPECT_EQ(words(300, "\n"), "Score 300. No record.");
}

// One frame's panel, and what it has the line say.
struct PanelFrame {
    int score;
    std::optional<std::string_view> record;
    std::optional<std::string> said;
};

TEST(PanelWordsTest, AreSaidAtTheStartAndAgainOnlyWhenTheScoreOrTheRecordChanges) {
    const std::vector<PanelFrame> frames{
        {0, std::nullopt, "Score 0. No record."},  // the record not yet read
        {0, std::nullopt, std::nullopt},
        {0, "0\n", "Score 0. Record 0."},
        {0, "0\n", std::nullopt},
        {0, "0", std::nullopt},  // shown alike
        {100, "0\n", "Score 100. Record 0."},
        {100, "0\n", std::nullopt},
        {100, "700\n", "Score 100. Record 700."},  // stored by another game
        {100, std::nullopt, "Score 100. No record."},
    };
    PanelWords said;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(changed_words(said, frames[i].score, frames[i].record), frames[i].said)
            << "frame " << i;
    }
}

TEST(PanelWordsTest, AGameOverSaysItsScoreAndTheNewGameStartsUnsaidUnlessTheRecordChanged) {
    PanelWords said;
    changed_words(said, 300, "700\n");
    EXPECT_EQ(game_over_words(said, 300), "Game over, with a score of 300. A new game begins.");
    EXPECT_EQ(changed_words(said, 0, "700\n"), std::nullopt);
    EXPECT_EQ(changed_words(said, 0, "1500\n"), "Score 0. Record 1500.");
}

}  // namespace
}  // namespace zobrik
