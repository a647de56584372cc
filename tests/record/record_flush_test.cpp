#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "concurrent_stores.h"

// Flushes watched and slowed for real by a shim preloaded into the storing processes, the way a
// POSIX system lets one program stand between another and its C library.

namespace zobrik {
namespace {

using testing::read_file;
using testing::start_storing;
using testing::TempFolder;
using testing::write_file;

const std::string PRELOAD = std::string("LD_PRELOAD=") + FLUSH_SHIM;

TEST(RecordFlushTest, StoresOverlappingOnASlowDiskStillKeepOneRecordThatEndsAtTheGreatestScore) {
    testing::store_at_once_and_watch({PRELOAD, "ZOBRIK_FSYNC_DELAY_MS=10"});
}

// Two games ending together on a disk that takes a second for every flush: each waits its turn for
// as long as it takes, and both scores are stored.
TEST(RecordFlushTest, TwoGamesEndingTogetherOnAVerySlowDiskBothStore) {
    TempFolder folder;
    write_file(folder / "record", "10");
    const std::vector<std::string> slow{PRELOAD, "ZOBRIK_FSYNC_DELAY_MS=1000"};
    const auto first = start_storing(folder.path, {100, 300}, slow);
    const auto second = start_storing(folder.path, {200}, slow);
    EXPECT_EQ(first->wait(), 0) << "no store gave up";
    EXPECT_EQ(second->wait(), 0) << "no store gave up";
    EXPECT_EQ(read_file(folder / "record"), "300");
}

// The order of what reaches the disk: the new record's file, then the rename, then the folder.
TEST(RecordFlushTest, TheNewRecordIsOnTheDiskBeforeItReplacesTheOldAndTheRenameAfter) {
    TempFolder folder;
    TempFolder logs;
    write_file(folder / "record", "10");
    ASSERT_EQ(
        start_storing(folder.path, {500}, {PRELOAD, "ZOBRIK_FILE_LOG=" + (logs / "calls").string()})
            ->wait(),
        0);
    ASSERT_EQ(read_file(folder / "record"), "500");

    const std::string record = std::filesystem::canonical(folder / "record").string();
    const std::string folder_path = std::filesystem::canonical(folder.path).string();
    std::istringstream calls(read_file(logs / "calls"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(calls, line);) {
        lines.push_back(line);
    }
    const auto rename = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.starts_with("rename ") && line.ends_with(" " + record);
    });
    ASSERT_NE(rename, lines.end()) << read_file(logs / "calls");
    const std::string temporary = rename->substr(7, rename->size() - 7 - record.size() - 1);
    EXPECT_TRUE(temporary.starts_with(record + ".tmp.")) << temporary;
    EXPECT_NE(std::find(lines.begin(), rename, "fsync " + temporary), rename)
        << "the temporary file is flushed before the rename";
    EXPECT_NE(std::find(rename, lines.end(), "fsync " + folder_path), lines.end())
        << "the folder is flushed after it";
}

// The rename is durable only once the folder is flushed: a flush that fails on a failing disk is a
// failed store, while a file system that cannot flush folders at all keeps the record as well.
TEST(RecordFlushTest, AFolderFlushThatFailsIsAFailedStoreUnlessFoldersCannotBeFlushed) {
    for (const auto& [error, failed_stores] : {std::pair{EIO, 1}, std::pair{EINVAL, 0}}) {
        TempFolder folder;
        write_file(folder / "record", "10");
        EXPECT_EQ(start_storing(folder.path, {500},
                                {PRELOAD, "ZOBRIK_FOLDER_FSYNC_ERROR=" + std::to_string(error)})
                      ->wait(),
                  failed_stores)
            << std::strerror(error);
        EXPECT_EQ(read_file(folder / "record"), "500") << "the new record is in place either way";
    }
}

}  // namespace
}  // namespace zobrik
