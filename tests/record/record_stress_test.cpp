#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace zobrik {
namespace {

using testing::entries;
using testing::read_file;
using testing::TempFolder;
using testing::write_file;

// Starts store_scores on the folder with the scores, the flush shim preloaded with `settings`.
pid_t start_storing(const std::filesystem::path& folder, const std::vector<int>& scores,
                    const std::vector<std::string>& settings) {
    std::vector<std::string> args{STORE_SCORES, folder.string()};
    for (const int score : scores) {
        args.push_back(std::to_string(score));
    }
    std::vector<std::string> environment{std::string("LD_PRELOAD=") + FLUSH_SHIM};
    environment.insert(environment.end(), settings.begin(), settings.end());
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts) {
            list.push_back(text.data());
        }
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(environment);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, STORE_SCORES, nullptr, nullptr, argv.data(), envp.data()), 0);
    return pid;
}

int exit_status(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

struct StressCase {
    std::string name;
    int flush_delay_ms;
};

class RecordStressTest : public ::testing::TestWithParam<StressCase> {};

// Several games storing at once into one folder while a reader watches the record all along.
TEST_P(RecordStressTest, TheRecordIsAlwaysOneNumberNeverFallsAndEndsAtTheGreatestScore) {
    TempFolder folder;
    write_file(folder / "record", "0");
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> score(0, 100000);
    std::vector<pid_t> writers;
    int greatest = 0;
    for (int writer = 0; writer < 4; ++writer) {
        std::vector<int> scores(25);
        std::generate(scores.begin(), scores.end(), [&] { return score(rng); });
        greatest = std::max(greatest, *std::max_element(scores.begin(), scores.end()));
        writers.push_back(
            start_storing(folder.path, scores,
                          {"ZOBRIK_FSYNC_DELAY_MS=" + std::to_string(GetParam().flush_delay_ms)}));
    }

    const std::regex plain_number("0|[1-9][0-9]*");
    long previous = 0;
    long reads = 0;
    const auto all_done = [&] {
        return std::all_of(writers.begin(), writers.end(), [](pid_t pid) {
            siginfo_t info{};
            return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) ==
                       0 &&
                   info.si_pid == pid;
        });
    };
    while (!all_done()) {
        const std::string content = read_file(folder / "record");
        ASSERT_TRUE(std::regex_match(content, plain_number)) << "read " << reads << ": " << content;
        const long value = std::stol(content);
        ASSERT_GE(value, previous) << "read " << reads;
        previous = value;
        ++reads;
    }
    for (const pid_t writer : writers) {
        EXPECT_EQ(exit_status(writer), 0) << "stores reported failed";
    }
    EXPECT_EQ(read_file(folder / "record"), std::to_string(greatest));
    EXPECT_EQ(entries(folder.path), (std::set<std::string>{"record", "record.lock"}))
        << "no temporary file left";
    EXPECT_GT(reads, 10);
}

INSTANTIATE_TEST_SUITE_P(Disks, RecordStressTest,
                         ::testing::Values(StressCase{"FastFlush", 0},
                                           StressCase{"SlowFlushSoStoresOverlap", 10}),
                         [](const auto& info) { return info.param.name; });

// The order of what reaches the disk: the new record's file, then the rename, then the folder.
TEST(RecordFlushTest, TheNewRecordIsOnTheDiskBeforeItReplacesTheOldAndTheRenameAfter) {
    TempFolder folder;
    TempFolder logs;
    write_file(folder / "record", "10");
    const pid_t writer =
        start_storing(folder.path, {500}, {"ZOBRIK_FILE_LOG=" + (logs / "calls").string()});
    ASSERT_EQ(exit_status(writer), 0);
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

}  // namespace
}  // namespace zobrik
