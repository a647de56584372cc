#include <gtest/gtest.h>

#include <string>

#include "record/record_display.h"
#include "render/colours.h"
#include "render/scene.h"
#include "screen_fixture.h"

namespace zobrik {
namespace {

class RecordDisplayTest : public testing::ScreenTest {
  protected:
    RecordDisplayTest() { composite_backgrounds(screen); }

    static constexpr SDL_Rect VALUE_AREA{RECORD_POS.x, RECORD_POS.y, 130, 40};

    // The caption as the screen should show it, with `value` drawn as the record.
    SurfacePtr expected_with(const std::string& value) const {
        SurfacePtr expected =
            background_with_text("record:", screen.font.get(), PURPLE, RECORD_CAPTION_POS);
        draw_text(expected.get(), render_text(screen.font.get(), value, GOLD).get(), RECORD_POS);
        return expected;
    }
};

TEST_F(RecordDisplayTest, CaptionInPurpleAndRecordInGoldAtTheirPlaces) {
    draw_record(screen, RecordText{"700"});
    const SurfacePtr expected = expected_with("700");
    EXPECT_TRUE(shows_text(expected.get(),
                           {RECORD_CAPTION_POS.x, RECORD_CAPTION_POS.y, screen.title_record->w,
                            screen.title_record->h},
                           PURPLE));
    EXPECT_TRUE(shows_text(expected.get(), VALUE_AREA, GOLD));
}

struct ShownCase {
    std::string name;
    std::string line;
    std::string drawn_as;
};

class RecordTextShownTest : public RecordDisplayTest,
                            public ::testing::WithParamInterface<ShownCase> {};

TEST_P(RecordTextShownTest, DrawsLikeItsDisplayedForm) {
    draw_record(screen, RecordText{GetParam().line});
    const SurfacePtr expected = expected_with(GetParam().drawn_as);
    for (int y = VALUE_AREA.y; y < VALUE_AREA.y + VALUE_AREA.h; ++y) {
        for (int x = VALUE_AREA.x; x < VALUE_AREA.x + VALUE_AREA.w; ++x) {
            ASSERT_EQ(pixel(screen.sc, x, y), pixel(expected.get(), x, y)) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RecordTextShownTest,
    ::testing::Values(ShownCase{"LineEndNotDrawn", "42\n", "42"},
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

TEST_F(RecordDisplayTest, NoRecordDrawsTheCaptionAlone) {
    draw_record(screen, std::nullopt);
    const SurfacePtr expected = expected_with("");
    EXPECT_TRUE(shows_text(expected.get(),
                           {RECORD_CAPTION_POS.x, RECORD_CAPTION_POS.y, screen.title_record->w,
                            screen.title_record->h},
                           PURPLE));
}

TEST(DisplayedRecordTest, MendsMalformedUtf8AndKeepsAShortText) {
    EXPECT_EQ(displayed_record({"\xE0\x80\x80"}), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")
        << "an overlong form is no character";
    EXPECT_EQ(displayed_record({"\xED\xA0\x80"}), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")
        << "nor is a surrogate";
    EXPECT_EQ(displayed_record({"\xF0\x9F\x98\x80"}), "\xF0\x9F\x98\x80");
    EXPECT_EQ(displayed_record({std::string(5000, '9')}), std::string(32, '9'));
}

}  // namespace
}  // namespace zobrik
