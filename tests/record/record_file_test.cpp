#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "record/file_lock.h"
#include "record/record_file.h"
#include "support/temp_folder.h"

namespace zobrik {
namespace {

using testing::read_file;
using testing::TempFolder;
using testing::write_file;

class RecordFileTest : public ::testing::Test {
  protected:
    TempFolder folder;
    RecordFile file{folder / "record"};
    std::ostringstream log;

    long lines_logged() const {
        const std::string text = log.str();
        return std::count(text.begin(), text.end(), '\n');
    }

    std::set<std::string> entries() const { return testing::entries(folder.path); }
};

struct ReadCase {
    std::string name;
    std::optional<std::string> content;  // none: no file
    std::string line;
    bool complete;
    std::string content_after;
};

class GetRecordTest : public RecordFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(GetRecordTest, GivesTheFirstLineAsRead) {
    const ReadCase& c = GetParam();
    if (c.content) {
        write_file(file.path, *c.content);
    }
    const std::optional<RecordText> record = get_record(file, log);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->line, c.line);
    EXPECT_EQ(record->complete, c.complete);
    EXPECT_EQ(read_file(file.path), c.content_after);
    EXPECT_EQ(log.str(), "");
}

const std::string LONG_LINE(RECORD_READ_LIMIT + 100, '7');
const std::string LINE_AT_LIMIT = std::string(RECORD_READ_LIMIT, '7');

INSTANTIATE_TEST_SUITE_P(
    Files, GetRecordTest,
    ::testing::Values(
        ReadCase{"MissingFileIsCreatedHoldingZero", std::nullopt, "0", true, "0"},
        ReadCase{"EmptyFile", "", "", true, ""},
        ReadCase{"NumberWithoutLineEnd", "42", "42", true, "42"},
        ReadCase{"OnlyTheFirstLineWithItsLineEnd", "42\nmore\n", "42\n", true, "42\nmore\n"},
        ReadCase{"CarriageReturnKept", "42\r\nmore", "42\r\n", true, "42\r\nmore"},
        ReadCase{"LineOfExactlyTheLimit", LINE_AT_LIMIT, LINE_AT_LIMIT, true, LINE_AT_LIMIT},
        ReadCase{"LineEndRightAfterTheLimit", LINE_AT_LIMIT + "\n", LINE_AT_LIMIT + "\n", true,
                 LINE_AT_LIMIT + "\n"},
        ReadCase{"LongLineIsCutAtTheLimit", LONG_LINE, LINE_AT_LIMIT, false, LONG_LINE}),
    [](const auto& info) { return info.param.name; });

TEST_F(RecordFileTest, AFolderInPlaceOfTheFileGivesNoRecordAndIsReportedOnce) {
    std::filesystem::create_directory(file.path);
    EXPECT_FALSE(get_record(file, log).has_value());
    EXPECT_FALSE(get_record(file, log).has_value());
    EXPECT_EQ(lines_logged(), 1) << log.str();
    EXPECT_NE(log.str().find("record is a folder, not a file"), std::string::npos) << log.str();

    std::filesystem::remove(file.path);
    EXPECT_EQ(get_record(file, log)->line, "0") << "the next frame tries again";
    std::filesystem::remove(file.path);
    std::filesystem::create_directory(file.path);
    get_record(file, log);
    EXPECT_EQ(lines_logged(), 2) << "a new fault is reported";
}

TEST_F(RecordFileTest, AFileThatCannotBeCreatedGivesNoRecord) {
    RecordFile nowhere{folder / "no-such-folder" / "record"};
    EXPECT_FALSE(get_record(nowhere, log).has_value());
    EXPECT_NE(log.str().find("cannot be created"), std::string::npos) << log.str();
}

struct StoreCase {
    std::string name;
    std::string record;
    int score;
    std::string stored;
};

class SetRecordTest : public RecordFileTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(SetRecordTest, StoresTheGreaterOfRecordAndScore) {
    const StoreCase& c = GetParam();
    write_file(file.path, c.record + "\nsecond line");
    EXPECT_TRUE(set_record(file, c.score, log));
    EXPECT_EQ(read_file(file.path), c.stored);
    EXPECT_EQ(entries(), (std::set<std::string>{"record", "record.lock"})) << "no temporary file";
    EXPECT_EQ(log.str(), "");
}

const std::string THIRTY_DIGITS = "123456789012345678901234567890";

INSTANTIATE_TEST_SUITE_P(
    Records, SetRecordTest,
    ::testing::Values(StoreCase{"RecordBeatsScore", "500", 300, "500"},
                      StoreCase{"ScoreBeatsRecord", "500", 700, "700"},
                      StoreCase{"EqualScore", "500", 500, "500"},
                      StoreCase{"LineEndDropped", "42\n", 0, "42"},
                      StoreCase{"SignAndSpaceAround", " +17 \r\n", 3, "17"},
                      StoreCase{"LeadingZerosDropped", "0042", 7, "42"},
                      StoreCase{"NegativeRecord", "-5", 0, "0"},
                      StoreCase{"NotANumber", "abc", 120, "120"},
                      StoreCase{"NumberWithTrailingLetters", "12abc", 5, "5"},
                      StoreCase{"SpaceInsideTheNumber", "1 2", 5, "5"},
                      StoreCase{"SignAlone", "+", 5, "5"}, StoreCase{"EmptyText", "", 0, "0"},
                      StoreCase{"NumberTooLargeForAnyInteger", THIRTY_DIGITS, 10, THIRTY_DIGITS},
                      StoreCase{"LargeNegativeNumber", "-" + THIRTY_DIGITS, 10, "10"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RecordFileTest, ARecordStoredByAnotherGameSinceThisFrameReadItIsKept) {
    write_file(file.path, "500");
    ASSERT_EQ(get_record(file, log)->line, "500");
    write_file(file.path, "2000");  // another game ended meanwhile
    EXPECT_TRUE(set_record(file, 1000, log));
    EXPECT_EQ(read_file(file.path), "2000");
}

TEST_F(RecordFileTest, ARecordDeletedSinceThisFrameReadItGetsTheScore) {
    write_file(file.path, "500");
    std::filesystem::remove(file.path);
    EXPECT_TRUE(set_record(file, 300, log));
    EXPECT_EQ(read_file(file.path), "300");
}

TEST_F(RecordFileTest, ANumberCutShortByTheReadLimitIsNeverTakenForASmallerOne) {
    const std::string huge = std::string(RECORD_READ_LIMIT + 10, '9');
    write_file(file.path, huge);
    EXPECT_TRUE(set_record(file, 1500, log));
    EXPECT_EQ(read_file(file.path), huge);
}

TEST_F(RecordFileTest, ACutLineThatIsNoNumberCountsAsNoRecord) {
    std::string line(RECORD_READ_LIMIT + 11, '9');
    line.front() = 'x';
    write_file(file.path, line);
    EXPECT_TRUE(set_record(file, 1500, log));
    EXPECT_EQ(read_file(file.path), "1500");
}

TEST_F(RecordFileTest, LeftoverTemporaryFilesAreRemovedAtTheNextStore) {
    write_file(folder / "record.tmp", "half a reco");            // an earlier version's
    write_file(folder / "record.tmp.Xy12abCD", "another half");  // a killed game's
    write_file(file.path, "10");
    EXPECT_TRUE(set_record(file, 200, log));
    EXPECT_EQ(read_file(file.path), "200");
    EXPECT_EQ(entries(), (std::set<std::string>{"record", "record.lock"}));
}

TEST_F(RecordFileTest, AStoreWaitsForAnotherGamesLockButNotForEver) {
    write_file(file.path, "500");
    std::string why;
    // Held through a handle of its own, as another game holds it: a lock belongs to the open file.
    std::optional<FileLock> other = FileLock::acquire(lock_path(file), {}, why);
    ASSERT_TRUE(other.has_value()) << why;
    EXPECT_FALSE(set_record(file, 900, log));
    EXPECT_NE(log.str().find("the score 900 is not stored ("), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("record.lock: another game has held the lock"), std::string::npos)
        << log.str();
    EXPECT_EQ(read_file(file.path), "500");
    other.reset();
    EXPECT_TRUE(set_record(file, 900, log));
    EXPECT_EQ(read_file(file.path), "900");
}

}  // namespace
}  // namespace zobrik
