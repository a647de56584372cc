#include <gtest/gtest.h>

#include <filesystem>

#include "support/exact_path.h"
#include "support/temp_folder.h"

namespace zobrik {
namespace {

using testing::exact_path;

// The record tests' folders go whole and at once. On Windows a name ending in a dot is listed
// as it is but found only by its exact path (libstdc++'s remove_all retries such a name for ever).
TEST(TempFolderTest, GoesWholeWithNamesTheSystemWouldOtherwiseChange) {
    std::filesystem::path removed;
    {
        const testing::TempFolder folder;
        removed = folder.path;
        testing::write_file(exact_path(folder / "x."), "1");
        std::filesystem::create_directory(exact_path(folder / "inner."));
        testing::write_file(exact_path(folder / "inner.") / "y. ", "2");
        ASSERT_EQ(testing::exact_listing(exact_path(folder.path)).size(), 2u);
    }
    EXPECT_FALSE(std::filesystem::exists(exact_path(removed)));
}

}  // namespace
}  // namespace zobrik
