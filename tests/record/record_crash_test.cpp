#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>

#include "record/replace_file.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace zobrik {
namespace {

using testing::read_file;
using testing::TempFolder;

TEST(RecordCrashTest, AKillAtAnyMomentLeavesTheOldOrTheNewRecordNeverAPartialOne) {
    TempFolder folder;
    testing::write_file(folder / "record", "100");
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> lifetime_us(0, 4000);
    const std::regex plain_number("0|[1-9][0-9]*");
    long previous = 100;
    for (int kill = 0; kill < 100; ++kill) {
        testing::ChildProcess storing({STORE_SCORES, folder.path.string(), "rising"});
        // Killed at a random moment once it is storing: a process can take longer to start (under
        // Wine, say) than it then takes to store. Looked at every millisecond, leaving the cores to
        // the helper starting up.
        const auto started = std::chrono::steady_clock::now();
        while (read_file(folder / "record") == std::to_string(previous) && !storing.has_ended() &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(lifetime_us(rng)));
        storing.kill();
        ASSERT_GT(storing.wait(), 255) << "the helper died by itself";

        const std::string content = read_file(folder / "record");
        ASSERT_TRUE(std::regex_match(content, plain_number))
            << "kill " << kill << ": \"" << content << '"';
        const long value = std::stol(content);
        ASSERT_GE(value, previous) << "kill " << kill;
        previous = value;
        int temporaries = 0;
        for (const std::string& name : testing::entries(folder.path)) {
            const bool temporary = is_temporary_name(folder / "record", name);
            ASSERT_TRUE(name == "record" || name == "record.lock" || temporary)
                << "litter: " << name;
            temporaries += temporary ? 1 : 0;
        }
        ASSERT_LE(temporaries, 1) << "what a killed store leaves goes at the next";
    }
    EXPECT_GT(previous, 100) << "the helper stored records between the kills";
}

// A helper that cannot be started fails the test, saying which, and leaves nothing to end: a
// process never started has no number, and -1 in its place means every process the test may
// signal to kill(), and the test itself to TerminateProcess(). Under qemu-user the start cannot
// tell (the child runs before its program fails to load): the child's status says it then.
TEST(RecordCrashTest, AHelperThatCannotStartFailsTheTestSayingWhich) {
    TempFolder folder;
    const std::string missing = (folder / "no_such_helper.exe").string();
    try {
        testing::ChildProcess never({missing});
        EXPECT_EQ(never.wait(), 127) << "started a program that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot start " + missing), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace zobrik
