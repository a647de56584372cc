#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "render/record_display.h"
#include "render/scene.h"
#include "screen_fixture.h"

namespace zobrik {
namespace {

constexpr SDL_Color PURPLE{160, 32, 240, 255};
constexpr SDL_Color GOLD{255, 215, 0, 255};

class RecordDisplayTest : public testing::ScreenTest {
  protected:
    RecordDisplayTest() { composite_backgrounds(screen); }

    // The window as it should be: the caption, and `value` drawn as the record.
    SurfacePtr expected_with(const std::string& value) const {
        return expected_window(
            {{"record:", 25, PURPLE, {290, 230}}, {value, 25, GOLD, {300, 280}}});
    }

    void draw(const std::optional<std::string_view>& line) {
        composite_backgrounds(screen);
        draw_record(screen, shown_record(line).value_or(""));
    }
};

struct ShownCase {
    std::string name;
    std::string line;
    std::string drawn_as;
};

class RecordTextShownTest : public RecordDisplayTest,
                            public ::testing::WithParamInterface<ShownCase> {};

TEST_P(RecordTextShownTest, CaptionInPurpleAndTheRecordInGoldBelowIt) {
    draw(GetParam().line);
    const SurfacePtr expected = expected_with(GetParam().drawn_as);
    EXPECT_TRUE(window_shows(expected.get(), testing::SIDE_PANEL));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RecordTextShownTest,
    ::testing::Values(ShownCase{"Digits", "700", "700"}, ShownCase{"LineEndNotDrawn", "42\n", "42"},
                      ShownCase{"CarriageReturnAndLineEndNotDrawn", "42\r\n", "42"},
                      ShownCase{"EmptyTextDrawsNothing", "", ""},
                      ShownCase{"LineEndAloneDrawsNothing", "\n", ""},
                      ShownCase{"BytesThatAreNotUtf8AsReplacementCharacters",
                                "4\xff"
                                "2\xc3",
                                "4\xEF\xBF\xBD"
                                "2\xEF\xBF\xBD"},
                      ShownCase{"WellFormedUtf8AsItIs", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RecordDisplayTest, TheRecordShownFollowsTheFileFromFrameToFrame) {
    for (const char* line : {"500", "700", "5", "123456"}) {
        draw(line);
        const SurfacePtr expected = expected_with(line);
        EXPECT_TRUE(window_shows(expected.get(), testing::SIDE_PANEL)) << line;
    }
}

TEST_F(RecordDisplayTest, NoRecordDrawsTheCaptionAloneEvenAfterARecordWasShown) {
    draw("700");
    draw(std::nullopt);
    const SurfacePtr expected = expected_with("");
    EXPECT_TRUE(window_shows(expected.get(), testing::SIDE_PANEL));
}

TEST(DisplayedRecordTest, KeepsAShortTextOfWholeCharacters) {
    EXPECT_EQ(displayed_record(std::string(5000, '9')), std::string(32, '9'));
    const std::string smiles = [] {
        std::string text;
        for (int i = 0; i < 40; ++i) {
            text += "\xF0\x9F\x98\x80";
        }
        return text;
    }();
    EXPECT_EQ(displayed_record(smiles), smiles.substr(0, 32 * 4)) << "never half a character";
}

}  // namespace
}  // namespace zobrik
