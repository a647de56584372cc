#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "record/record_keeper.h"
#include "store_now.h"
#include "support/temp_folder.h"

namespace zobrik {
namespace {

using testing::entries;
using testing::read_file;
using testing::TempFolder;
using testing::write_file;

enum class Kind {
    fifo,
    folder,
    link_to_a_file_elsewhere,  // the player's own, to a file of theirs
    link_of_another_user,      // planted by someone else, to a file of the player's
    link_to_a_file_of_another_user,
    dangling_link,
    hard_link_elsewhere,
};

bool is_link(Kind kind) {
    return kind == Kind::link_to_a_file_elsewhere || kind == Kind::link_of_another_user ||
           kind == Kind::link_to_a_file_of_another_user || kind == Kind::dangling_link;
}

// Someone else's: nobody's, whom only root can make the owner (and not in a user namespace that
// maps no other user).
constexpr uid_t ANOTHER_USER = 65534;

struct HostileCase {
    std::string name;
    std::string entry;  // what is put in the game's folder, in place of the game's own file
    Kind kind;
    std::optional<std::string> record_after;  // nothing: the store fails and is reported
    std::string logged;                       // a part of what is reported, if anything
    std::string outside_after = "300";        // the file elsewhere, which only its owner's link
                                              // to it may change
};

class HostileEntryTest : public ::testing::TestWithParam<HostileCase> {
  protected:
    TempFolder folder;
    TempFolder elsewhere;  // outside the game's folder: nothing here may change
    const std::filesystem::path record = folder / "record";

    static void give_to_another_user(const std::filesystem::path& path,
                                     int (*change_owner)(const char*, uid_t, gid_t)) {
        if (change_owner(path.c_str(), ANOTHER_USER, ANOTHER_USER) != 0) {
            GTEST_SKIP() << "cannot give " << path << " to another user (" << std::strerror(errno)
                         << "): that takes root, outside a user namespace";
        }
    }

    void make_entry(const std::filesystem::path& at, Kind kind) {
        switch (kind) {
            case Kind::fifo:
                ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
                break;
            case Kind::folder:
                std::filesystem::create_directory(at);
                break;
            case Kind::link_to_a_file_elsewhere:
                std::filesystem::create_symlink(elsewhere / "outside", at);
                break;
            case Kind::link_of_another_user:
                std::filesystem::create_symlink(elsewhere / "outside", at);
                give_to_another_user(at, ::lchown);
                break;
            case Kind::link_to_a_file_of_another_user:
                std::filesystem::create_symlink(elsewhere / "outside", at);
                give_to_another_user(elsewhere / "outside", ::chown);
                break;
            case Kind::dangling_link:
                std::filesystem::create_symlink(elsewhere / "nothing", at);
                break;
            case Kind::hard_link_elsewhere:
                std::filesystem::create_hard_link(elsewhere / "outside", at);
                break;
        }
    }
};

// A frame's read and a game over's store, in a child process that an alarm ends if it hangs.
// Gives the child's log, or a word on how it died.
std::string read_and_store(const std::filesystem::path& record) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(10);
        std::string log;
        RecordKeeper keeper(record);
        keeper.read_for_frame(log);
        keeper.finish_stores(std::chrono::seconds(5), log);
        testing::store_now(record, 1500, log);
        const std::string text = log;
        const bool written =
            ::write(pipe_ends[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    std::string log;
    char buffer[512];
    for (ssize_t size; (size = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
        log.append(buffer, static_cast<std::size_t>(size));
    }
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        return WTERMSIG(status) == SIGALRM ? "hung" : "killed";
    }
    return log;
}

TEST_P(HostileEntryTest, NeitherHangsNorTouchesAnythingOutsideAndKeepsOrReportsTheRecord) {
    const HostileCase& c = GetParam();
    write_file(elsewhere / "outside", "300");
    if (c.entry != "record") {
        write_file(record, "500");
    }
    make_entry(folder / c.entry, c.kind);
    if (IsSkipped()) {
        return;
    }

    const std::string log = read_and_store(record);

    ASSERT_NE(log, "hung");
    ASSERT_NE(log, "killed");
    EXPECT_EQ(read_file(elsewhere / "outside"), c.outside_after);
    EXPECT_EQ(entries(elsewhere.path), (std::set<std::string>{"outside"}));
    if (c.entry == "record" && is_link(c.kind)) {
        EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(record)))
            << "a link in place of the record is kept";
    }
    if (c.record_after) {
        EXPECT_EQ(read_file(record), *c.record_after);
        if (!is_link(c.kind)) {
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(record)));
        }
    } else {
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(record)))
            << "left as it was";
    }
    if (c.logged.empty()) {
        EXPECT_EQ(log, "");
    } else {
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_NE(log.find("the score 1500 is not stored"), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, HostileEntryTest,
    ::testing::Values(
        HostileCase{"RecordIsAFifo", "record", Kind::fifo, std::nullopt,
                    "record is a FIFO, not a file"},
        HostileCase{"RecordIsAFolder", "record", Kind::folder, std::nullopt,
                    "record is a folder, not a file"},
        HostileCase{"RecordLinksToThePlayersFileElsewhere", "record",
                    Kind::link_to_a_file_elsewhere, "1500", "", "1500"},
        HostileCase{"RecordIsALinkOfAnotherUser", "record", Kind::link_of_another_user,
                    std::nullopt, "record is a symbolic link of another user"},
        HostileCase{"RecordLinksToAFileOfAnotherUser", "record",
                    Kind::link_to_a_file_of_another_user, std::nullopt,
                    "outside, a file of another user"},
        HostileCase{"RecordIsADanglingLink", "record", Kind::dangling_link, std::nullopt,
                    "nothing, which does not exist: the game makes no record through a link"},
        HostileCase{"RecordIsAHardLinkElsewhere", "record", Kind::hard_link_elsewhere, "1500", ""},
        HostileCase{"OldTemporaryIsAFifo", "record.tmp", Kind::fifo, "1500", ""},
        HostileCase{"OldTemporaryIsAFolder", "record.tmp", Kind::folder, "1500", ""},
        HostileCase{"OldTemporaryLinksElsewhere", "record.tmp", Kind::link_to_a_file_elsewhere,
                    "1500", ""},
        HostileCase{"OldTemporaryIsADanglingLink", "record.tmp", Kind::dangling_link, "1500", ""},
        HostileCase{"OldTemporaryIsAHardLinkElsewhere", "record.tmp", Kind::hard_link_elsewhere,
                    "1500", ""},
        HostileCase{"TemporaryNameIsAFolder", "record.tmp.abcd1234", Kind::folder, "1500", ""},
        HostileCase{"TemporaryNameIsAHardLinkElsewhere", "record.tmp.abcd1234",
                    Kind::hard_link_elsewhere, "1500", ""},
        HostileCase{"LockIsAFifo", "record.lock", Kind::fifo, "500",
                    "record.lock is a FIFO, not a file"},
        HostileCase{"LockIsAFolder", "record.lock", Kind::folder, "500", "record.lock"},
        HostileCase{"LockLinksElsewhere", "record.lock", Kind::link_to_a_file_elsewhere, "500",
                    "record.lock is a symbolic link, not a file"},
        HostileCase{"LockIsADanglingLink", "record.lock", Kind::dangling_link, "500",
                    "record.lock is a symbolic link, not a file"},
        HostileCase{"LockIsAHardLinkElsewhere", "record.lock", Kind::hard_link_elsewhere, "1500",
                    ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zobrik
