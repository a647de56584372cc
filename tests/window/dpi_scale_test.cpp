#include <gtest/gtest.h>

#include <limits>

#include "window/display.h"

namespace zobrik {
namespace {

struct DpiCase {
    const char* name;
    double dpi;
    int scale;
};

class ScaleOfDpiTest : public ::testing::TestWithParam<DpiCase> {};

TEST_P(ScaleOfDpiTest, IsTheWholeScaleBelowTheSettingAndOneForNoSensibleSetting) {
    EXPECT_EQ(scale_of_dpi(GetParam().dpi), GetParam().scale);
}

constexpr double INFINITE = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Settings, ScaleOfDpiTest,
    ::testing::Values(DpiCase{"Zero", 0, 1}, DpiCase{"Negative", -1, 1},
                      DpiCase{"LeastSensible", 48, 1}, DpiCase{"JustBelowOne", 95.9, 1},
                      DpiCase{"One", 96, 1}, DpiCase{"OneAndAHalf", 144, 1},
                      DpiCase{"JustBelowTwo", 191.9, 1}, DpiCase{"Two", 192, 2},
                      DpiCase{"Three", 288, 3}, DpiCase{"MostSensible", 960, 10},
                      DpiCase{"JustPastTheMost", 960.5, 1}, DpiCase{"TenThousand", 10000, 1},
                      DpiCase{"ABillion", 1e9, 1}, DpiCase{"Huge", 1e300, 1},
                      DpiCase{"Infinite", INFINITE, 1}, DpiCase{"MinusInfinite", -INFINITE, 1},
                      DpiCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zobrik
