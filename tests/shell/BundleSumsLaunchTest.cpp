// The sums of the bundle's files are taken on the background pool while the loading screen
// draws: the title screen waits for them, and a file changed within its size is told to the
// launch's failure, naming it, with the loading screen left as it is.
#include <string>
#include <vector>

#include "BundleManifest.h"
#include "ShellScreenFixture.h"
#include "platform/runloop/RunLoop.h"
#include "shell/BundleSumsCheck.h"
#include "support/BundleCopy.h"
#include "support/BusyPool.h"

namespace velmora::test {

class BundleSumsLaunchTest : public ShellScreenTest {
protected:
    void TearDown() override {
        BundleSumsCheck::forget();
        ShellScreenTest::TearDown();
    }
    void startCheck(const std::filesystem::path& bundle) {
        BundleSumsCheck::atLaunch(bundle, kBundleManifest,
                                  [this](const std::string& problem) { failures.push_back(problem); });
    }
    std::vector<std::string> failures;
};

TEST_F(BundleSumsLaunchTest, TheTitleScreenWaitsForTheSums) {
    {
        const BusyPool busy;
        startCheck(bundleResources());
        startLaunch();
        advance(3);
        EXPECT_EQ(topClass(), "LoadViewController");
    }
    finishLaunch();
    EXPECT_EQ(topClass(), "MainMenuViewController");
    EXPECT_TRUE(failures.empty());
    // Done once: a later wait (the loading screen shown again) ends at once.
    bool ran = false;
    BundleSumsCheck::whenDone([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(BundleSumsLaunchTest, AFileChangedWithinItsSizeIsToldAndTheTitleScreenNeverComes) {
    TempDir bundle;
    linkBundle(bundle.path());
    flipByte(bundle.path() / "sounds/MainMusic1.mp3");
    startCheck(bundle.path());
    launch();
    advance(3);
    EXPECT_EQ(topClass(), "LoadViewController");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(bundle.path().string() +
                               " is damaged (cut short or changed since the game was built: "
                               "sounds/MainMusic1.mp3)"),
              std::string::npos)
        << failures[0];
    bool ran = false;
    BundleSumsCheck::whenDone([&] { ran = true; });
    platform::RunLoop::main().waitForBackground();
    EXPECT_FALSE(ran);
}

}  // namespace velmora::test
