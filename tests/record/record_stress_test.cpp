#include <gtest/gtest.h>

#include "concurrent_stores.h"

namespace zobrik {
namespace {

TEST(RecordStressTest, TheRecordIsAlwaysOneNumberNeverFallsAndEndsAtTheGreatestScore) {
    testing::store_at_once_and_watch({});
}

}  // namespace
}  // namespace zobrik
