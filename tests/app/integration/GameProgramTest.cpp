// The real program, started as a player would start it: without a display it says so once
// and ends with status 2; a file of its bundle changed since the build is told in a message
// box over the window, and the game ends with status 2 once the player closed it; told to
// quit by SIGTERM, SIGINT or SIGHUP in the middle of a career, once or twice close together,
// it ends as closing its window does, with the career it showed saved; a second copy on the
// same player's files says so and ends with status 2, and a copy killed outright leaves
// nothing that stops the next.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "RunningProgram.h"
#include "VirtualDisplay.h"
#include "career/CareerHost.h"
#include "career/GameFactory.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserSeason.h"
#include "platform/files/Paths.h"
#include "platform/store/StoreWriter.h"
#include "support/BundleCopy.h"
#include "support/CareerWorld.h"
#include "support/TestSupport.h"

namespace velmora::test {
namespace {

// Generous: a sanitized game on a busy machine takes seconds to start; every wait ends as
// soon as what it waits for comes.
constexpr double kWait = 180;
constexpr const char* kTitle = "Velmora";
const platform::Size kLogicalScreen{375, 667};

// What every run of the program gets: its own documents folder, no sound device, and,
// under the sanitizers, no leak report: the display's libraries (the session bus SDL
// opens) keep blocks that LeakSanitizer cannot attribute. The unit tests check the game's
// own code for leaks.
RunningProgram::Environment programEnvironment(const std::filesystem::path& home) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {{"VELMORA_HOME", home.string()},
            {"VELMORA_AUDIO", "off"},
            {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
}

// The middle of a scene's outlet, in the scene's points (frames add up from the root).
std::optional<platform::Point> outletCentre(const std::string& scene, const std::string& outlet) {
    std::ifstream in(platform::Paths::resources() / "storyboards" / scene);
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded()) return std::nullopt;
    std::optional<platform::Point> found;
    const auto search = [&](const auto& self, const nlohmann::json& node, platform::Point origin) -> void {
        const auto& frame = node.value("frame", nlohmann::json::array({0, 0, 0, 0}));
        const platform::Point corner{origin.x + frame[0].get<double>(), origin.y + frame[1].get<double>()};
        if (node.value("outlet", "") == outlet)
            found =
                platform::Point{corner.x + frame[2].get<double>() / 2, corner.y + frame[3].get<double>() / 2};
        for (const auto& child : node.value("subviews", nlohmann::json::array())) self(self, child, corner);
    };
    search(search, root.at("view"), {0, 0});
    return found;
}

// A career saved as the game saves it, its week's messages all read, so the inbox moves the
// clock on as soon as it shows. Its weeks played.
int saveCareerWithNothingToRead() {
    CareerWorld world;
    UserManager& career = world.start();
    auto& inbox = *career.userMessages();
    while (!inbox.isAllRead()) inbox.readMessage(inbox.weeklyMessages().front().get());
    const int weeks = career.userSeason()->getWeeksPlayed();
    world.host().root().saveAll();
    platform::StoreWriter::shared().flush();
    return weeks;
}

int savedWeeks() {
    CareerWorld world;  // fresh stores: they read the files the program left afresh
    world.staffPool().loadData();
    world.host().root().loadAll();
    return world.career().userSeason()->getWeeksPlayed();
}

// The weeks played of the last week the game moved to ("UserSeason: <weeks> ..."), or none.
std::optional<int> lastWeekShown(const std::vector<std::string>& lines) {
    std::optional<int> weeks;
    for (const auto& line : lines)
        if (const size_t at = line.find("UserSeason: "); at != std::string::npos)
            weeks = std::atoi(line.c_str() + at + 12);
    return weeks;
}

// What the program printed, and how it ended if it did: a run that fails before its first
// line says at least that.
std::string report(RunningProgram& game) {
    const std::optional<int> status = game.waitForExit(0);
    return game.output() +
           (status ? "(ended with status " + std::to_string(*status) + ")" : "(still running)");
}

bool printed(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(GameProgram, WithoutADisplayItSaysSoOnceAndEndsWithStatus2) {
    TempDir home;
    auto environment = programEnvironment(home.path());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) environment[name] = "";
    RunningProgram game(VELMORA_PROGRAM, {}, environment);
    const auto status = game.waitForExit(kWait);
    ASSERT_TRUE(status) << game.output();
    EXPECT_EQ(*status, 2) << game.output();
    const auto lines = game.lines();
    ASSERT_EQ(lines.size(), 2u) << game.output();  // the message and what to do, nothing else
    EXPECT_NE(lines[0].find("Velmora cannot start: it found no display"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("DISPLAY or WAYLAND_DISPLAY"), std::string::npos) << lines[1];
}

TEST(GameProgram, AFileChangedSinceTheBuildIsToldOverTheWindowAndEndsWithStatus2) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "no Xvfb here (scripts/deps installs it)";
    VirtualDisplay display(kWait);
    ASSERT_FALSE(display.name().empty()) << display.failure();
    TempDir home;
    TempDir bundle;
    linkBundle(bundle.path());
    const std::string picture = "images/BackgroundMenu.jpg";
    flipByte(bundle.path() / picture);  // its size stays: only the sums tell

    auto environment = programEnvironment(home.path());
    environment["DISPLAY"] = display.name();
    environment["WAYLAND_DISPLAY"] = "";
    environment["SDL_VIDEODRIVER"] = "";
    environment["VELMORA_RESOURCES"] = bundle.path().string();
    environment["VELMORA_LOG"] = "debug";  // the title screen, had it come
    RunningProgram game(VELMORA_PROGRAM, {}, environment);
    ASSERT_TRUE(game.waitForLine("changed since the game was built: " + picture + ")", kWait))
        << report(game);
    // The game waits on its message box until the player closes it.
    bool boxClosed = false;
    std::optional<int> status;
    for (int tries = 0; !status && tries < kWait * 2; ++tries) {
        boxClosed = display.pressReturn("Velmora cannot start") || boxClosed;
        status = game.waitForExit(0.5);
    }
    ASSERT_TRUE(status) << report(game);
    EXPECT_TRUE(boxClosed) << report(game);
    EXPECT_EQ(*status, 2) << report(game);
    EXPECT_FALSE(printed(game.lines(), "RKNotifications - allowNotifications")) << report(game);
}

// A display and a documents folder of the test's own, and the game started on them as a
// player would start it.
class ProgramOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!VirtualDisplay::available()) GTEST_SKIP() << "no Xvfb here (scripts/deps installs it)";
        continueButton = outletCentre("Main/MainMenuViewController.json", "btnContinueGame");
        ASSERT_TRUE(continueButton);
        display = std::make_unique<VirtualDisplay>(kWait);
        ASSERT_FALSE(display->name().empty()) << display->failure();
        home = std::make_unique<TempDocuments>();
    }

    std::unique_ptr<RunningProgram> start() const {
        auto environment = programEnvironment(home->path());
        environment["DISPLAY"] = display->name();
        environment["WAYLAND_DISPLAY"] = "";
        environment["SDL_VIDEODRIVER"] = "";
        environment["VELMORA_LOG"] = "debug";  // the screens shown and the weeks played
        return std::make_unique<RunningProgram>(VELMORA_PROGRAM, std::vector<std::string>{}, environment);
    }

    // The title screen's buttons take taps once they begin to fade in, which is when it asks
    // whether notifications may be shown.
    static ::testing::AssertionResult reachesTheTitleScreen(RunningProgram& game) {
        if (game.waitForLine("RKNotifications - allowNotifications", kWait))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no title screen\n" << report(game);
    }

    // Continue on the title screen: the inbox shows the saved career and, nothing in it to
    // read, moves on a week.
    ::testing::AssertionResult continuesIntoTheInbox(RunningProgram& game) const {
        if (auto title = reachesTheTitleScreen(game); !title) return title;
        if (!display->click(kTitle, kLogicalScreen, *continueButton))
            return ::testing::AssertionFailure() << "no window to click\n" << report(game);
        if (!game.waitForLine("UserSeason: ", kWait))
            return ::testing::AssertionFailure() << "no week played\n" << report(game);
        return ::testing::AssertionSuccess();
    }

    // The game was told to quit by `signal` in the inbox: it ends with status 0, having saved
    // the week it showed, a week after the `seeded` one.
    static void expectTheWeekShownSaved(RunningProgram& game, int signal, int seeded) {
        const auto status = game.waitForExit(kWait);
        ASSERT_TRUE(status) << report(game);
        EXPECT_EQ(*status, 0) << report(game);
        const auto lines = game.lines();
        EXPECT_TRUE(printed(lines, "Signal " + std::to_string(signal) + ": quitting")) << report(game);
        EXPECT_TRUE(printed(lines, "Background Saving!")) << report(game);
        const std::optional<int> shown = lastWeekShown(lines);
        ASSERT_TRUE(shown);
        EXPECT_GT(*shown, seeded);
        EXPECT_EQ(savedWeeks(), *shown);
    }

    std::optional<platform::Point> continueButton;
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<TempDocuments> home;
};

class QuitSignalTest : public ProgramOnDisplay, public ::testing::WithParamInterface<int> {};

TEST_P(QuitSignalTest, MidCareerTheGameSavesTheCareerItShowsAndEnds) {
    const int seeded = saveCareerWithNothingToRead();
    auto game = start();
    ASSERT_TRUE(continuesIntoTheInbox(*game));
    game->signal(GetParam());
    expectTheWeekShownSaved(*game, GetParam(), seeded);
}

INSTANTIATE_TEST_SUITE_P(EachSignal, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM ? "Term" : info.param == SIGINT ? "Int" : "Hangup";
                         });

// Two quit signals close together, as a terminal closing sends them.
struct SignalPair {
    const char* name;
    int first;
    int second;
    int millisecondsApart;
};

void PrintTo(const SignalPair& pair, std::ostream* out) {
    *out << pair.name;
}

class TwoQuitSignalsTest : public ProgramOnDisplay, public ::testing::WithParamInterface<SignalPair> {};

TEST_P(TwoQuitSignalsTest, TheSecondNeitherEndsTheGameNorCutsItsSave) {
    const int seeded = saveCareerWithNothingToRead();
    auto game = start();
    ASSERT_TRUE(continuesIntoTheInbox(*game));
    game->signal(GetParam().first);
    // The spacing of the two is what is tested.
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().millisecondsApart));
    game->signal(GetParam().second);
    expectTheWeekShownSaved(*game, GetParam().first, seeded);
}

INSTANTIATE_TEST_SUITE_P(CloseTogether, TwoQuitSignalsTest,
                         ::testing::Values(SignalPair{"HangupsAtOnce", SIGHUP, SIGHUP, 0},
                                           SignalPair{"Hangups3msApart", SIGHUP, SIGHUP, 3},
                                           SignalPair{"Hangups10msApart", SIGHUP, SIGHUP, 10},
                                           SignalPair{"TermThenInt", SIGTERM, SIGINT, 0}),
                         [](const ::testing::TestParamInfo<SignalPair>& info) { return info.param.name; });

class PlayerFilesLockTest : public ProgramOnDisplay {};

TEST_F(PlayerFilesLockTest, ASecondCopyOnTheSameFilesSaysSoAndEndsWhileTheFirstPlaysOn) {
    saveCareerWithNothingToRead();
    auto first = start();
    ASSERT_TRUE(reachesTheTitleScreen(*first));
    // What a write of the first copy killed half-way would leave: the second must not take it
    // for a leftover of its own, nor touch anything else.
    const auto halfWritten = home->path() / ".Career.plist.aBc123";
    std::ofstream(halfWritten) << "half a save";
    {
        auto second = start();
        ASSERT_TRUE(second->waitForLine("Velmora is already running with the player's files in", kWait))
            << report(*second);
        // The same in a window of its own, which the player reads and closes.
        ASSERT_TRUE(display->closeWhenShown("Velmora is already running", kWait)) << report(*second);
        const auto status = second->waitForExit(kWait);
        ASSERT_TRUE(status) << report(*second);
        EXPECT_EQ(*status, 2) << report(*second);
        EXPECT_FALSE(printed(second->lines(), "Creating Structure")) << report(*second);
    }
    EXPECT_TRUE(std::filesystem::exists(halfWritten));
    ASSERT_TRUE(continuesIntoTheInbox(*first));

    // Killed outright, the first leaves no lock behind: a new copy starts as usual.
    first->signal(SIGKILL);
    ASSERT_TRUE(first->waitForExit(kWait));
    auto next = start();
    ASSERT_TRUE(reachesTheTitleScreen(*next));
    EXPECT_FALSE(printed(next->lines(), "already running")) << report(*next);
}

}  // namespace velmora::test
