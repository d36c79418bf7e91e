// One process at a time on a folder: the lock is taken once and refused while held (a second
// open of the file counts as another process), free again when its holder goes, never kept
// by a program started meanwhile, and a folder where no lock can be taken stops nobody.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/files/AtomicFile.h"
#include "platform/files/FolderLock.h"
#include "support/TestSupport.h"

extern char** environ;

namespace velmora::platform {
namespace {

using State = FolderLock::State;
using test::TempDir;

TEST(FolderLock, HeldOnceAndFreeAgainWhenItsHolderGoes) {
    TempDir home;
    const auto folder = home.path() / "velmora";  // made on demand, as a first start needs
    {
        FolderLock first(folder);
        EXPECT_EQ(first.state(), State::Held);
        FolderLock second(folder);
        EXPECT_EQ(second.state(), State::HeldElsewhere);
        // The launch's sweep of killed writes leaves the lock file alone.
        removeAtomicWriteLeftovers(folder);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / FolderLock::kFileName));
    }
    FolderLock again(folder);
    EXPECT_EQ(again.state(), State::Held);
}

TEST(FolderLock, AProgramStartedWhileItIsHeldDoesNotKeepIt) {
    TempDir home;
    pid_t child = -1;
    {
        FolderLock lock(home.path());
        ASSERT_EQ(lock.state(), State::Held);
        // A plain spawn that closes nothing itself: only close-on-exec keeps the lock out.
        char program[] = "sleep", seconds[] = "600";
        char* argv[] = {program, seconds, nullptr};
        ASSERT_EQ(posix_spawnp(&child, program, nullptr, nullptr, argv, environ), 0);
    }
    FolderLock after(home.path());
    EXPECT_EQ(after.state(), State::Held);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST(FolderLock, WhereNoLockCanBeTakenItSaysWhyAndStopsNobody) {
    TempDir home;
    std::ofstream(home.path() / "file") << "a plain file";
    std::filesystem::create_directories(home.path() / "folder-in-its-place" / FolderLock::kFileName);
    std::filesystem::create_directories(home.path() / "linked");
    std::filesystem::create_symlink(home.path() / "file", home.path() / "linked" / FolderLock::kFileName);
    std::filesystem::create_directories(home.path() / "read-only");
    chmod((home.path() / "read-only").c_str(), 0500);
    const struct {
        const char* name;
        std::filesystem::path folder;
        bool permissionsHold;
    } cases[] = {
        {"home under a plain file", home.path() / "file" / "velmora", true},
        {"a folder in the lock file's place", home.path() / "folder-in-its-place", true},
        {"the lock file a link", home.path() / "linked", true},
        // Permissions do not hold for root.
        {"an unwritable home", home.path() / "read-only", geteuid() != 0},
    };
    for (const auto& c : cases) {
        if (!c.permissionsHold) continue;
        SCOPED_TRACE(c.name);
        test::CapturedLog log;
        FolderLock lock(c.folder);
        EXPECT_EQ(lock.state(), State::Unavailable);
        EXPECT_TRUE(log.contains("No lock on")) << c.folder;
    }
    chmod((home.path() / "read-only").c_str(), 0700);
}

}  // namespace
}  // namespace velmora::platform
