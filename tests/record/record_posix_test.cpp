#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "record/record_keeper.h"
#include "record/store_turn.h"
#include "store_now.h"
#include "support/temp_folder.h"

// What has a meaning only on POSIX systems: file permissions that even the owner cannot pass
// (tried as an ordinary user, since root may read and write anything) and file-size limits.

namespace zobrik {
namespace {

using testing::entries;
using testing::read_file;
using testing::store_now;
using testing::write_file;

class RecordPosixTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    RecordKeeper file{folder / "record"};
    std::set<std::string> entries() const { return testing::entries(folder.path); }
};

// Runs `store` in a child process as an ordinary user (root may read and write anything), and
// gives whether it returned true; nothing where root cannot become one (in a user namespace that
// maps no other user, as a packager's reproducible build may run).
std::optional<bool> as_ordinary_user(const std::function<bool()>& store) {
    constexpr int COULD_NOT_BECOME_A_USER = 2;
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t NOBODY = 65534;
        if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) {
            ::_exit(COULD_NOT_BECOME_A_USER);
        }
        ::_exit(store() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == COULD_NOT_BECOME_A_USER) {
        return std::nullopt;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr const char* NO_OTHER_USER =
    "root cannot become nobody here (a user namespace that maps no other user)";

TEST_F(RecordPosixTest, AReadOnlyFolderKeepsTheOldRecordAndSaysWhichFile) {
    using std::filesystem::perms;
    write_file(file.path(), "900");
    write_file(lock_path(file.path()), "");
    std::filesystem::permissions(folder.path, perms::owner_all | perms::group_read |
                                                  perms::group_exec | perms::others_read |
                                                  perms::others_exec);
    std::filesystem::permissions(folder.path, perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const std::optional<bool> refused = as_ordinary_user([&] {
        std::string child_log;
        return !store_now(file.path(), 1500, child_log) &&
               child_log.find("the score 1500 is not stored (") != std::string::npos &&
               child_log.find("record.tmp.") != std::string::npos;
    });
    if (!refused) {
        GTEST_SKIP() << NO_OTHER_USER;
    }
    EXPECT_TRUE(*refused);
    EXPECT_EQ(read_file(file.path()), "900");
    EXPECT_EQ(entries(), (std::set<std::string>{"record", "record.lock"}));
}

TEST_F(RecordPosixTest, AnUnreadableRecordIsReportedAndNeitherShownNorOverwritten) {
    write_file(file.path(), "900");
    std::filesystem::permissions(file.path(), std::filesystem::perms::none);
    const std::optional<bool> refused = as_ordinary_user([&] {
        RecordKeeper reading{file.path()};
        std::string child_log;
        return !reading.read_for_frame(child_log) && !store_now(file.path(), 1500, child_log) &&
               child_log.find("record: Permission denied") != std::string::npos;
    });
    if (!refused) {
        GTEST_SKIP() << NO_OTHER_USER;
    }
    EXPECT_TRUE(*refused);
    std::filesystem::permissions(file.path(), std::filesystem::perms::owner_read);
    EXPECT_EQ(read_file(file.path()), "900");
}

TEST_F(RecordPosixTest, AFileSizeLimitFailsTheStoreWithoutKillingTheGame) {
    write_file(file.path(), "500");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As the game does at start-up: a write past the limit is then an error, not a signal.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        std::string child_log;
        const bool stored = store_now(file.path(), 1500, child_log);
        ::_exit(!stored && child_log.find("File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed store is reported";
    EXPECT_EQ(read_file(file.path()), "500");
    EXPECT_EQ(entries(), (std::set<std::string>{"record", "record.lock"}));
}

}  // namespace
}  // namespace zobrik
