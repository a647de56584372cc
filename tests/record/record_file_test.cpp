#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "record/record_keeper.h"
#include "record/store_turn.h"
#include "store_now.h"
#include "support/temp_folder.h"

namespace zobrik {
namespace {

using testing::read_file;
using testing::store_now;
using testing::TempFolder;
using testing::write_file;

// Every store a test asks for has ended before its folder goes: a store left running would
// race with the folder's removal.
void wait_for_stores(RecordKeeper& keeper) {
    std::string ignored;
    keeper.finish_stores(std::chrono::seconds(10), ignored);
}

class RecordFileTest : public ::testing::Test {
  protected:
    ~RecordFileTest() override { wait_for_stores(file); }

    TempFolder folder;
    RecordKeeper file{folder / "record"};
    std::string log;

    long lines_logged() const { return std::count(log.begin(), log.end(), '\n'); }

    std::set<std::string> entries() const { return testing::entries(folder.path); }
};

struct ReadCase {
    std::string name;
    std::optional<std::string> content;  // none: no file
    std::string line;
    std::string content_after;
};

class GetRecordTest : public RecordFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(GetRecordTest, GivesTheFirstLineAsRead) {
    const ReadCase& c = GetParam();
    if (c.content) {
        write_file(file.path(), *c.content);
    }
    const std::optional<RecordText> record = file.read_for_frame(log);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->line, c.line);
    file.finish_stores(std::chrono::seconds(10), log);
    EXPECT_EQ(read_file(file.path()), c.content_after);
    EXPECT_EQ(log, "");
}

const std::string LONG_LINE(RECORD_READ_LIMIT + 100, '7');
const std::string LINE_AT_LIMIT = std::string(RECORD_READ_LIMIT, '7');

INSTANTIATE_TEST_SUITE_P(
    Files, GetRecordTest,
    ::testing::Values(
        ReadCase{"MissingFileIsCreatedHoldingZero", std::nullopt, "0", "0"},
        ReadCase{"EmptyFile", "", "", ""}, ReadCase{"NumberWithoutLineEnd", "42", "42", "42"},
        ReadCase{"OnlyTheFirstLineWithItsLineEnd", "42\nmore\n", "42\n", "42\nmore\n"},
        ReadCase{"CarriageReturnKept", "42\r\nmore", "42\r\n", "42\r\nmore"},
        ReadCase{"LineOfExactlyTheLimit", LINE_AT_LIMIT, LINE_AT_LIMIT, LINE_AT_LIMIT},
        ReadCase{"LineEndRightAfterTheLimit", LINE_AT_LIMIT + "\n", LINE_AT_LIMIT,
                 LINE_AT_LIMIT + "\n"},
        ReadCase{"LongLineIsCutAtTheLimit", LONG_LINE, LINE_AT_LIMIT, LONG_LINE},
        // As editors on Windows save text: the byte-order mark is no part of the record.
        ReadCase{"Utf8ByteOrderMarkLeftOut",
                 "\xEF\xBB\xBF"
                 "123",
                 "123",
                 "\xEF\xBB\xBF"
                 "123"},
        ReadCase{"Utf16LittleEndianReadAsItsText",
                 std::string("\xFF\xFE"
                             "1\0"
                             "2\0"
                             "3\0"
                             "\r\0\n\0"
                             "9\0",
                             14),
                 "123\r\n",
                 std::string("\xFF\xFE"
                             "1\0"
                             "2\0"
                             "3\0"
                             "\r\0\n\0"
                             "9\0",
                             14)},
        ReadCase{"Utf16BigEndianReadAsItsText",
                 std::string("\xFE\xFF"
                             "\0"
                             "4\0"
                             "2",
                             6),
                 "42",
                 std::string("\xFE\xFF"
                             "\0"
                             "4\0"
                             "2",
                             6)},
        ReadCase{"Utf16LoneSurrogateAndOddByteAreReplaced",
                 std::string("\xFF\xFE"
                             "\x00\xD8"
                             "7\0"
                             "x",
                             7),
                 "\xEF\xBF\xBD"
                 "7\xEF\xBF\xBD",
                 std::string("\xFF\xFE"
                             "\x00\xD8"
                             "7\0"
                             "x",
                             7)}),
    [](const auto& info) { return info.param.name; });

TEST_F(RecordFileTest, AFolderInPlaceOfTheFileGivesNoRecordAndIsReportedOnce) {
    std::filesystem::create_directory(file.path());
    EXPECT_FALSE(file.read_for_frame(log).has_value());
    EXPECT_FALSE(file.read_for_frame(log).has_value());
    EXPECT_EQ(lines_logged(), 1) << log;
    EXPECT_NE(log.find("record is a folder, not a file"), std::string::npos) << log;

    std::filesystem::remove(file.path());
    EXPECT_EQ(file.read_for_frame(log)->line, "0") << "the next frame tries again";
    file.finish_stores(std::chrono::seconds(10), log);
    EXPECT_EQ(read_file(file.path()), "0");
    std::filesystem::remove(file.path());
    std::filesystem::create_directory(file.path());
    file.read_for_frame(log);
    EXPECT_EQ(lines_logged(), 2) << "a new fault is reported";
}

TEST_F(RecordFileTest, AFileThatCannotBeCreatedGivesNoRecord) {
    RecordKeeper nowhere{folder / "no-such-folder" / "record"};
    EXPECT_EQ(nowhere.read_for_frame(log)->line, "0") << "while it is being made";
    nowhere.finish_stores(std::chrono::seconds(10), log);
    EXPECT_FALSE(nowhere.read_for_frame(log).has_value());
    EXPECT_FALSE(nowhere.read_for_frame(log).has_value()) << "while it is tried again";
    EXPECT_NE(log.find("cannot be created"), std::string::npos) << log;
    EXPECT_EQ(lines_logged(), 1) << log;
}

// A folder that cannot be written stays so for a while: the first record is tried again after the
// retry's time, not in every frame. Made writable at once, the folder gets it only once that time
// has passed.
TEST_F(RecordFileTest, AFirstRecordThatCannotBeMadeIsTriedAgainAfterAWhileNotInEveryFrame) {
    const std::filesystem::path later = folder / "later";
    for (const auto& [retry, made] :
         {std::pair{std::chrono::milliseconds(std::chrono::hours(1)), false},
          std::pair{std::chrono::milliseconds(50), true}}) {
        SCOPED_TRACE(retry.count());
        std::filesystem::remove_all(later);
        RecordKeeper game{later / "record", retry};
        game.read_for_frame(log);
        game.finish_stores(std::chrono::seconds(10), log);  // no folder: the first try fails
        std::filesystem::create_directory(later);
        for (int frame = 0; frame < 30; ++frame) {
            game.read_for_frame(log);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        game.finish_stores(std::chrono::seconds(10), log);
        EXPECT_EQ(std::filesystem::exists(later / "record"), made);
    }
}

// A final score that does not beat the record asks for no store: closing the game then waits for
// nothing, even while another game holds the record, and says nothing.
TEST_F(RecordFileTest, AScoreThatDoesNotBeatTheRecordAsksForNoStore) {
    struct Case {
        std::optional<std::string> record;  // none: no record file yet
        int score;
        bool stored;
    };
    for (const Case& c : {Case{"500", 0, false}, Case{"500", 300, false}, Case{"500", 500, false},
                          Case{std::nullopt, 0, false}, Case{"500", 501, true}}) {
        SCOPED_TRACE(c.record.value_or("none") + " " + std::to_string(c.score));
        std::filesystem::remove(file.path());
        if (c.record) {
            write_file(file.path(), *c.record);
        }
        std::string why;
        std::optional<StoreTurn> other = StoreTurn::wait(file.path(), why);
        ASSERT_TRUE(other.has_value()) << why;
        RecordKeeper game{file.path()};
        game.store_final_score(c.score);
        std::string closing;
        game.finish_stores(std::chrono::milliseconds(100), closing);
        EXPECT_EQ(closing.find("the score ") != std::string::npos, c.stored) << closing;
        other.reset();
        wait_for_stores(game);
    }
}

struct StoreCase {
    std::string name;
    std::string record;
    int score;
    std::optional<std::string> stored;  // none: the file is left as it was, not even rewritten
};

class SetRecordTest : public RecordFileTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(SetRecordTest, StoresTheGreaterOfRecordAndScore) {
    const StoreCase& c = GetParam();
    const std::string content = c.record + "\nsecond line";
    write_file(file.path(), content);
    std::filesystem::last_write_time(
        file.path(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    const auto long_ago = std::filesystem::last_write_time(file.path());  // as the system keeps it
    EXPECT_TRUE(store_now(file.path(), c.score, log));
    EXPECT_EQ(read_file(file.path()), c.stored.value_or(content));
    EXPECT_EQ(std::filesystem::last_write_time(file.path()) == long_ago, !c.stored);
    EXPECT_EQ(entries(), (std::set<std::string>{"record", "record.lock"})) << "no temporary file";
    EXPECT_EQ(log, "");
}

const std::string THIRTY_DIGITS = "123456789012345678901234567890";

INSTANTIATE_TEST_SUITE_P(
    Records, SetRecordTest,
    ::testing::Values(StoreCase{"RecordBeatsScore", "500", 300, std::nullopt},
                      StoreCase{"ScoreBeatsRecord", "500", 700, "700"},
                      StoreCase{"EqualScore", "500", 500, std::nullopt},
                      StoreCase{"RecordWithLineEnd", "42\n", 0, std::nullopt},
                      StoreCase{"SignAndSpaceAround", " +17 \r\n", 3, std::nullopt},
                      StoreCase{"SignAndSpaceAroundBeaten", " +17 \r\n", 18, "18"},
                      StoreCase{"LeadingZeros", "0042", 7, std::nullopt},
                      StoreCase{"LeadingZerosBeaten", "0042", 43, "43"},
                      StoreCase{"NegativeRecord", "-5", 0, "0"},
                      StoreCase{"NotANumber", "abc", 120, "120"},
                      StoreCase{"NumberWithTrailingLetters", "12abc", 5, "5"},
                      StoreCase{"SpaceInsideTheNumber", "1 2", 5, "5"},
                      StoreCase{"SignAlone", "+", 5, "5"}, StoreCase{"EmptyText", "", 0, "0"},
                      StoreCase{"NumberTooLargeForAnyInteger", THIRTY_DIGITS, 10, std::nullopt},
                      StoreCase{"Utf8ByteOrderMark",
                                "\xEF\xBB\xBF"
                                "123",
                                0, std::nullopt},
                      StoreCase{"Utf8ByteOrderMarkBeaten",
                                "\xEF\xBB\xBF"
                                "123",
                                124, "124"},
                      StoreCase{"LargeNegativeNumber", "-" + THIRTY_DIGITS, 10, "10"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RecordFileTest, ARecordStoredByAnotherGameSinceThisFrameReadItIsKept) {
    write_file(file.path(), "500");
    ASSERT_EQ(file.read_for_frame(log)->line, "500");
    write_file(file.path(), "2000");  // another game ended meanwhile
    EXPECT_TRUE(store_now(file.path(), 1000, log));
    EXPECT_EQ(read_file(file.path()), "2000");
}

TEST_F(RecordFileTest, ARecordDeletedSinceThisFrameReadItGetsTheScore) {
    write_file(file.path(), "500");
    std::filesystem::remove(file.path());
    EXPECT_TRUE(store_now(file.path(), 300, log));
    EXPECT_EQ(read_file(file.path()), "300");
}

TEST_F(RecordFileTest, ANumberCutShortByTheReadLimitIsNeverTakenForASmallerOne) {
    const std::string huge = std::string(RECORD_READ_LIMIT + 10, '9');
    write_file(file.path(), huge);
    EXPECT_TRUE(store_now(file.path(), 1500, log));
    EXPECT_EQ(read_file(file.path()), huge);
}

TEST_F(RecordFileTest, ACutLineThatIsNoNumberCountsAsNoRecord) {
    std::string line(RECORD_READ_LIMIT + 11, '9');
    line.front() = 'x';
    write_file(file.path(), line);
    EXPECT_TRUE(store_now(file.path(), 1500, log));
    EXPECT_EQ(read_file(file.path()), "1500");
}

TEST_F(RecordFileTest, LeftoverTemporaryFilesAreRemovedAtTheNextStoreAndThePlayersFilesKept) {
    write_file(folder / "record.tmp", "half a reco");            // an earlier version's
    write_file(folder / "record.tmp.xy12abcd", "another half");  // a killed game's
    // The player's own, named alike.
    const std::set<std::string> players{
        "record.tmp.old",      "record.tmp.xy12abcd9", "record.tmp.xy12ab", "record.tmp.xy12abc_",
        "record.tmp.xy12-bcd", "record.tmp2",          "my record.tmp"};
    for (const std::string& name : players) {
        write_file(folder / name, "the player's");
    }
    write_file(file.path(), "10");
    EXPECT_TRUE(store_now(file.path(), 200, log));
    EXPECT_EQ(read_file(file.path()), "200");
    std::set<std::string> expected = players;
    expected.insert({"record", "record.lock"});
    EXPECT_EQ(entries(), expected);
}

TEST_F(RecordFileTest, AStoreWaitsForAnotherGamesTurnBesideTheFramesAndStoresOnceItComes) {
    write_file(file.path(), "500");
    std::string why;
    // Held through a handle of its own, as another game holds it: a lock belongs to the open file.
    std::optional<StoreTurn> other = StoreTurn::wait(file.path(), why);
    ASSERT_TRUE(other.has_value()) << why;
    file.store_final_score(900);
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_EQ(file.read_for_frame(log)->line, "500") << "the frames go on meanwhile";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    other.reset();
    file.finish_stores(std::chrono::seconds(10), log);
    EXPECT_EQ(read_file(file.path()), "900");
    EXPECT_EQ(file.read_for_frame(log)->line, "900");
    EXPECT_EQ(log, "");
}

// A store asked for while another still waits for its turn is queued behind it, not lost: the
// first record being made when a game ends, and two game overs while another game holds the lock.
TEST_F(RecordFileTest, AStoreAskedForWhileAnotherWaitsIsKeptToo) {
    struct Case {
        const char* name;
        std::optional<std::string> before;  // none: no record yet, so the first one is made
        std::vector<int> scores;
        std::string after;
    };
    for (const Case& c : {Case{"first record", std::nullopt, {700}, "700"},
                          Case{"two game overs", "500", {900, 1200}, "1200"},
                          Case{"the greater first", "500", {1200, 900}, "1200"}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file.path());
        if (c.before) {
            write_file(file.path(), *c.before);
        }
        RecordKeeper game{file.path()};
        std::string why;
        std::optional<StoreTurn> other = StoreTurn::wait(file.path(), why);
        ASSERT_TRUE(other.has_value()) << why;
        ASSERT_TRUE(game.read_for_frame(log).has_value());
        for (const int score : c.scores) {
            game.store_final_score(score);
            game.read_for_frame(log);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        other.reset();
        game.finish_stores(std::chrono::seconds(10), log);  // all of them: the lock is free
        EXPECT_EQ(read_file(file.path()), c.after);
        EXPECT_EQ(game.read_for_frame(log)->line, c.after);
    }
    EXPECT_EQ(log, "");
}

// What the close says is so: the store it gave up writes nothing when its turn comes after all,
// and the stores asked for after it are made as usual.
TEST_F(RecordFileTest, AGameClosedWhileItsStoreWaitsSaysWhichScoreIsNotStoredAndItIsNot) {
    write_file(file.path(), "500");
    std::string why;
    std::optional<StoreTurn> other = StoreTurn::wait(file.path(), why);
    ASSERT_TRUE(other.has_value()) << why;
    file.store_final_score(900);
    file.finish_stores(std::chrono::milliseconds(200), log);
    EXPECT_NE(log.find("the score 900 is not stored ("), std::string::npos) << log;
    EXPECT_EQ(lines_logged(), 1) << log;
    other.reset();
    file.finish_stores(std::chrono::seconds(10), log);
    EXPECT_EQ(read_file(file.path()), "500");
    EXPECT_EQ(lines_logged(), 1) << log;
    file.store_final_score(700);
    file.finish_stores(std::chrono::seconds(10), log);
    EXPECT_EQ(read_file(file.path()), "700");
    EXPECT_EQ(lines_logged(), 1) << log;
}

}  // namespace
}  // namespace zobrik
