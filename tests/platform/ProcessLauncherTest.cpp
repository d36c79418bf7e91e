// Helper programs get their arguments verbatim, without any shell reading them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/process/ProcessLauncher.h"
#include "support/RecordingProgram.h"

namespace velmora::platform {
namespace {

TEST(ProcessLauncherTest, ArgumentsArriveVerbatimAndNothingIsInterpreted) {
    test::RecordingProgram program;
    const auto marker = program.folder() / "pwned";
    const std::vector<std::string> args{"plain",
                                        "two words",
                                        "",
                                        "$(touch " + marker.string() + ")",
                                        "; touch " + marker.string(),
                                        "`id`",
                                        "line\nbreak",
                                        "-x",
                                        "'\"*?"};
    const LaunchResult result = ProcessLauncher::run(program.path().string(), args);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(result.handedOver());
    EXPECT_EQ(program.lastArgs(), args);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(ProcessLauncherTest, TheProgramInheritsNoOtherOpenFiles) {
    test::TempDir dir;
    const auto listing = dir.path() / "fds";
    const auto openFile = dir.path() / "held";
    FILE* held = std::fopen(openFile.c_str(), "w");
    ASSERT_NE(held, nullptr);
    const LaunchResult result =
        ProcessLauncher::run("/bin/sh", {"-c", "ls /proc/self/fd > \"$0\"", listing.string()});
    std::fclose(held);
    ASSERT_TRUE(result.handedOver());
    std::ifstream in(listing);
    std::vector<int> fds;
    for (std::string line; std::getline(in, line);) fds.push_back(std::stoi(line));
    ASSERT_FALSE(fds.empty());
    // 0-2, plus the one ls itself opens to read the folder.
    EXPECT_LE(fds.size(), 4u);
    for (int fd : fds) EXPECT_LE(fd, 3) << fd;
}

TEST(ProcessLauncherTest, FailuresAreReportedAsSuch) {
    const LaunchResult missing = ProcessLauncher::run("velmora-no-such-program-xyz", {"a"});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.handedOver());
    EXPECT_FALSE(missing.error.empty());

    test::RecordingProgram failing(4);
    const LaunchResult failed = ProcessLauncher::run(failing.path().string(), {});
    EXPECT_TRUE(failed.started);
    EXPECT_TRUE(failed.finished);
    EXPECT_EQ(failed.exitStatus, 4);
    EXPECT_FALSE(failed.handedOver());

    EXPECT_FALSE(ProcessLauncher::run("", {}).started);
}

TEST(ProcessLauncherTest, AProgramStillRunningAfterTheWaitCountsAsHandedOver) {
    test::RecordingProgram lingering(0, 2);
    const LaunchResult result = ProcessLauncher::run(lingering.path().string(), {"x"}, 0.2);
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.finished);
    EXPECT_TRUE(result.handedOver());
}

}  // namespace
}  // namespace velmora::platform
