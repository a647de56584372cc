#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "record/record_file.h"
#include "record/replace_file.h"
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
    EXPECT_NE(log.str().find("record"), std::string::npos);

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
    EXPECT_TRUE(set_record(file, RecordText{c.record}, c.score, log));
    EXPECT_EQ(read_file(file.path), c.stored);
    EXPECT_FALSE(std::filesystem::exists(temporary_path(file.path)));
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

TEST_F(RecordFileTest, ANumberCutShortByTheReadLimitIsNeverTakenForASmallerOne) {
    const std::string huge = std::string(RECORD_READ_LIMIT + 10, '9');
    write_file(file.path, huge);
    const std::optional<RecordText> record = get_record(file, log);
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(set_record(file, record, 1500, log));
    EXPECT_EQ(read_file(file.path), huge);
}

TEST_F(RecordFileTest, ACutLineThatIsNoNumberCountsAsNoRecord) {
    write_file(file.path, "x" + std::string(RECORD_READ_LIMIT + 10, '9'));
    EXPECT_TRUE(set_record(file, get_record(file, log), 1500, log));
    EXPECT_EQ(read_file(file.path), "1500");
}

TEST_F(RecordFileTest, NoReadableRecordStoresNothing) {
    write_file(file.path, "900");
    EXPECT_FALSE(set_record(file, std::nullopt, 1500, log));
    EXPECT_EQ(read_file(file.path), "900");
    EXPECT_NE(log.str().find("not stored"), std::string::npos) << log.str();
}

TEST_F(RecordFileTest, AFailedWriteKeepsTheOldRecordLeavesNoTemporaryFileAndIsReported) {
    // A folder named "record" that holds a file cannot be renamed over.
    std::filesystem::create_directory(file.path);
    write_file(file.path / "keep", "900");
    EXPECT_FALSE(set_record(file, RecordText{"900"}, 1500, log));
    EXPECT_EQ(read_file(file.path / "keep"), "900");
    EXPECT_FALSE(std::filesystem::exists(temporary_path(file.path)));
    EXPECT_EQ(lines_logged(), 1) << log.str();
    EXPECT_NE(log.str().find("cannot store the record 1500"), std::string::npos) << log.str();
}

TEST_F(RecordFileTest, ATemporaryNameThatCannotBeWrittenKeepsTheOldRecord) {
    write_file(file.path, "900");
    std::filesystem::create_directory(temporary_path(file.path));
    EXPECT_FALSE(set_record(file, RecordText{"900"}, 1500, log));
    EXPECT_EQ(read_file(file.path), "900");
    EXPECT_NE(log.str().find("cannot store"), std::string::npos);
}

TEST_F(RecordFileTest, AReadOnlyFolderKeepsTheOldRecord) {
    using std::filesystem::perms;
    write_file(file.path, "900");
    // Root may write anywhere, so then the store is tried by a child process that has given up
    // root for an ordinary user, in a folder it may read but not write.
    std::filesystem::permissions(folder.path, perms::owner_all | perms::group_read |
                                                  perms::group_exec | perms::others_read |
                                                  perms::others_exec);
    const bool as_root = ::geteuid() == 0;
    if (!as_root) {
        std::filesystem::permissions(folder.path, perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t NOBODY = 65534;
        if (as_root && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) {
            ::_exit(2);
        }
        std::ostringstream child_log;
        const bool stored = set_record(file, RecordText{"900"}, 1500, child_log);
        const bool reported =
            child_log.str().find("cannot store the record 1500") != std::string::npos;
        ::_exit(!stored && reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "2: could not become an ordinary user; 1: stored or unreported";
    EXPECT_EQ(read_file(file.path), "900");
    EXPECT_FALSE(std::filesystem::exists(temporary_path(file.path)));
}

TEST_F(RecordFileTest, ALeftoverTemporaryFileIsReusedNotPiledUp) {
    write_file(temporary_path(file.path), "half a reco");
    write_file(file.path, "10");
    EXPECT_TRUE(set_record(file, RecordText{"10"}, 200, log));
    EXPECT_EQ(read_file(file.path), "200");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace zobrik
