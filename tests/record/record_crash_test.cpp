#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "record/record_file.h"
#include "record/replace_file.h"
#include "support/temp_folder.h"

namespace zobrik {
namespace {

using testing::read_file;
using testing::TempFolder;

// A helper process stores ever higher records as fast as it can until it is killed.
[[noreturn]] void store_rising_records(const RecordFile& file) {
    std::ostringstream log;
    RecordFile reading = file;
    int score = std::stoi(get_record(reading, log)->line);
    for (;;) {
        ++score;
        set_record(file, score, log);
    }
}

TEST(RecordCrashTest, AKillAtAnyMomentLeavesTheOldOrTheNewRecordNeverAPartialOne) {
    TempFolder folder;
    const RecordFile file{folder / "record"};
    testing::write_file(file.path, "100");
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> lifetime_us(0, 4000);
    const std::regex plain_number("0|[1-9][0-9]*");
    long previous = 100;
    for (int kill = 0; kill < 300; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            store_rising_records(file);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(lifetime_us(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the helper died by itself";

        const std::string content = read_file(file.path);
        ASSERT_TRUE(std::regex_match(content, plain_number))
            << "kill " << kill << ": \"" << content << '"';
        const long value = std::stol(content);
        ASSERT_GE(value, previous) << "kill " << kill;
        previous = value;
        int temporaries = 0;
        for (const std::string& name : testing::entries(folder.path)) {
            ASSERT_TRUE(name == "record" || name == "record.lock" ||
                        is_temporary_name(file.path, name))
                << "litter: " << name;
            temporaries += is_temporary_name(file.path, name) ? 1 : 0;
        }
        ASSERT_LE(temporaries, 1) << "what a killed store leaves goes at the next";
    }
    EXPECT_GT(previous, 100) << "the helper stored records between the kills";
}

}  // namespace
}  // namespace zobrik
