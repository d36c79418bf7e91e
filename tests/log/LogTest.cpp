// The log: the console shows lines at or above its level, sinks see every line with its
// level, and the test guard fails a test that logs a warning or an error it did not declare.
// This program has the guard on (it is opt-in per test program).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "support/LogGuard.h"

using namespace velmora::platform;

VELMORA_FAIL_ON_UNEXPECTED_LOG();

namespace {

// Restores the console's level after a test changes it.
class LogTest : public ::testing::Test {
protected:
    void TearDown() override { setLogLevel(LogLevel::Info); }
};

// Logs one line per level with no sink installed and returns what reached stderr.
std::string consoleOutputAt(LogLevel level) {
    setLogLevel(level);
    const LogSink guard = setLogSink(nullptr);
    ::testing::internal::CaptureStderr();
    logError("e-line %d", 1);
    logWarning("w-line %d", 2);
    logInfo("i-line %d", 3);
    logDebug("d-line %d", 4);
    logLine("routine %s", "dump");
    std::string out = ::testing::internal::GetCapturedStderr();
    setLogSink(guard);
    return out;
}

TEST_F(LogTest, ConsoleShowsLinesAtOrAboveItsLevel) {
    struct Case {
        LogLevel level;
        std::array<bool, 5> shown;  // error, warning, info, debug, routine
    };
    const Case cases[] = {
        {LogLevel::Error, {true, false, false, false, false}},
        {LogLevel::Warning, {true, true, false, false, false}},
        {LogLevel::Info, {true, true, true, false, false}},
        {LogLevel::Debug, {true, true, true, true, true}},
    };
    const char* lines[] = {"error: e-line 1\n", "warning: w-line 2\n", "i-line 3\n", "d-line 4\n",
                           "routine dump\n"};
    for (const Case& c : cases) {
        const std::string out = consoleOutputAt(c.level);
        for (size_t i = 0; i < std::size(lines); ++i) {
            EXPECT_EQ(out.find(lines[i]) != std::string::npos, c.shown[i])
                << logLevelName(c.level) << " console, line " << lines[i];
        }
    }
}

TEST_F(LogTest, DefaultLevelIsInfo) {
    EXPECT_EQ(logLevel(), LogLevel::Info);
}

TEST_F(LogTest, SinksSeeEveryLevelWhateverTheConsoleShows) {
    setLogLevel(LogLevel::Error);
    std::vector<std::pair<LogLevel, std::string>> seen;
    LogSink previous =
        setLogSink([&](LogLevel level, std::string_view line) { seen.emplace_back(level, line); });
    logDebug("a %d", 1);
    logLine("b");
    logWarning("c");
    setLogSink(std::move(previous));
    const std::vector<std::pair<LogLevel, std::string>> expected{
        {LogLevel::Debug, "a 1"}, {LogLevel::Debug, "b"}, {LogLevel::Warning, "c"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(LogTest, LevelNamesParseInAnyCase) {
    EXPECT_EQ(parseLogLevel("error"), LogLevel::Error);
    EXPECT_EQ(parseLogLevel("WARNING"), LogLevel::Warning);
    EXPECT_EQ(parseLogLevel("Info"), LogLevel::Info);
    EXPECT_EQ(parseLogLevel("debug"), LogLevel::Debug);
    EXPECT_EQ(parseLogLevel(""), std::nullopt);
    EXPECT_EQ(parseLogLevel("debugging"), std::nullopt);
}

// Run only as a child of GuardJudgesEachTest below.
TEST(LogGuardChild, DISABLED_UnexpectedWarning) {
    logWarning("a warning nobody declared");
}
TEST(LogGuardChild, DISABLED_UnexpectedError) {
    logError("an error nobody declared");
}
TEST(LogGuardChild, DISABLED_DeclaredWarning) {
    velmora::test::ExpectedLog expected(LogLevel::Warning, "disk full");
    logWarning("save failed: disk full");
    logDebug("debug lines are never judged");
}
TEST(LogGuardChild, DISABLED_DeclaredButNeverLogged) {
    velmora::test::ExpectedLog expected(LogLevel::Error, "never");
}
TEST(LogGuardChild, DISABLED_DeclaredAtAnotherLevel) {
    velmora::test::ExpectedLog expected(LogLevel::Error, "disk full");
    logWarning("disk full");
}

// Runs one of the tests above in a child process; true when it passed.
bool childPasses(const std::string& test, std::string& output) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "'" + self + "' --gtest_also_run_disabled_tests --gtest_filter=LogGuardChild." + test + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return false;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    return ::pclose(pipe) == 0;
}

TEST(LogGuardTest, GuardJudgesEachTest) {
    struct Case {
        const char* test;
        bool passes;
        const char* says;
    };
    const Case cases[] = {
        {"DISABLED_UnexpectedWarning", false, "Unexpected log line: warning: a warning nobody declared"},
        {"DISABLED_UnexpectedError", false, "Unexpected log line: error: an error nobody declared"},
        {"DISABLED_DeclaredWarning", true, "[  PASSED  ] 1 test"},
        {"DISABLED_DeclaredButNeverLogged", false,
         "Declared log line never came: error containing \"never\""},
        {"DISABLED_DeclaredAtAnotherLevel", false, "Unexpected log line: warning: disk full"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(childPasses(c.test, output), c.passes) << c.test << "\n" << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << c.test << "\n" << output;
    }
}

}  // namespace
