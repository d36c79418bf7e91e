// The name lists at launch: read once on the background pool, the loading screen holding
// the title screen back until they are in place, a missing or damaged archive still
// ending on the title screen without names, and a reset that does not wait for ever on a
// read still running.
#include <filesystem>
#include <fstream>
#include <future>

#include "ShellScreenFixture.h"
#include "platform/files/Paths.h"

namespace velmora::test {

using platform::RunLoop;

namespace {

// Keeps every worker of the background pool busy until released (at the latest when it goes
// out of scope), so work queued meanwhile waits its turn.
class BusyBackgroundPool {
public:
    BusyBackgroundPool() {
        std::shared_future<void> released = release_.get_future().share();
        for (int i = 0; i < kMaxWorkers; ++i)
            RunLoop::main().runInBackground([released] { released.wait(); });
    }
    ~BusyBackgroundPool() { release(); }
    void release() {
        if (!released_) release_.set_value();
        released_ = true;
    }

private:
    static constexpr int kMaxWorkers = 4;
    std::promise<void> release_;
    bool released_ = false;
};

// The game's bundle with its names archive missing or replaced by bytes that are no archive.
class BundleWithBadNames {
public:
    explicit BundleWithBadNames(bool damaged) {
        namespace fs = std::filesystem;
        const fs::path real = platform::Paths::resources();
        const fs::path& folder = dir_.path();
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "Names.zip")
                fs::create_symlink(entry.path(), folder / entry.path().filename());
        if (damaged) std::ofstream(folder / "Names.zip", std::ios::binary) << "PK\x03\x04 not an archive";
        platform::Paths::overrideResources(folder);
    }
    ~BundleWithBadNames() { platform::Paths::overrideResources({}); }

private:
    TempDir dir_;  // removing it removes the links, not what they point at
};

}  // namespace

class LaunchNamesTest : public ShellScreenTest {};

TEST_F(LaunchNamesTest, TheLoadingScreenEndsOnlyOnceTheNamesAreInPlace) {
    BusyBackgroundPool pool;
    delegate = std::make_unique<AppDelegate>(host);
    ASSERT_TRUE(delegate->didFinishLaunching(*window));
    advance(3.0);  // well past the bar
    EXPECT_EQ(stackClasses(), std::vector<std::string>{"LoadViewController"});
    auto& names = NameBuilder::sharedInstance();
    EXPECT_FALSE(names.isReady());
    // Nothing of the read shows before it is complete.
    EXPECT_FALSE(names.getSupportedCountries().has_value());
    EXPECT_FALSE(names.getSurname().has_value());

    pool.release();
    names.waitUntilReady();
    RunLoop::main().waitForBackground();  // the title screen's pictures
    EXPECT_TRUE(names.isReady());
    ASSERT_TRUE(names.getSupportedCountries().has_value());
    EXPECT_TRUE(names.isCountrySupported("GBR"));
    advance(0.1);
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"LoadViewController", "MainMenuViewController"}));
}

TEST_F(LaunchNamesTest, TheNamesAreReadOnceAlsoWhenTheLoadingScreenShowsAgain) {
    launch();
    RunLoop::main().waitForBackground();  // a second read would have ended by now
    EXPECT_EQ(NameBuilder::sharedInstance().timesRead(), 1);
    ASSERT_TRUE(NameBuilder::isExtracted());

    nav().popToRootViewController(false);
    advance(1.5);
    RunLoop::main().waitForBackground();
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"LoadViewController", "MainMenuViewController"}));
    EXPECT_EQ(NameBuilder::sharedInstance().timesRead(), 1);
}

TEST_F(LaunchNamesTest, AMissingOrDamagedArchiveStillEndsOnTheTitleScreenWithoutNames) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged archive" : "no archive");
        std::filesystem::remove_all(NameBuilder::getRootFolder());
        BundleWithBadNames bundle(damaged);
        CapturedLog log;
        NameBuilder::closeBuilder();
        window = std::make_shared<platform::ui::Window>(platform::Size{375, 667});
        launch();
        EXPECT_TRUE(log.contains("Name data could not be unpacked completely"));
        EXPECT_EQ(stackClasses(), (std::vector<std::string>{"LoadViewController", "MainMenuViewController"}));
        const auto& names = NameBuilder::sharedInstance();
        EXPECT_TRUE(names.isReady());
        EXPECT_FALSE(names.getSupportedCountries().has_value());
        EXPECT_FALSE(names.getMaleFirstName().has_value());
        EXPECT_FALSE(NameBuilder::isExtracted());
        delegate.reset();
    }
}

// Resetting the game reads the names again, after a read still running. One running past
// the wait limit is left to bring its lists when it ends; the reset does not freeze on it.
TEST_F(LaunchNamesTest, AResetWaitsForARunningReadNoLongerThanTheLimit) {
    platform::Settings settings = platform::Settings::defaults();
    settings.waitLimitSeconds = 0.05;  // real time: the reset blocks for it
    platform::Settings::override(settings);
    BusyBackgroundPool pool;
    auto& names = NameBuilder::sharedInstance();
    names.preLoadInBackground();
    CapturedLog log;
    names.preLoad(true);
    EXPECT_FALSE(names.isReady());
    EXPECT_TRUE(log.contains("The name lists were still being read after"));
    EXPECT_EQ(names.timesRead(), 0);

    pool.release();
    RunLoop::main().waitForBackground();
    EXPECT_TRUE(names.isReady());
    EXPECT_TRUE(names.isCountrySupported("GBR"));
    EXPECT_EQ(names.timesRead(), 1);
}

}  // namespace velmora::test
