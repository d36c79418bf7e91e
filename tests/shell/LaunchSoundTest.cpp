// The launch with a sound device whose open never returns: the title screen still comes,
// silent, with one warning in the log.
#include <algorithm>

#include "ShellScreenFixture.h"
#include "platform/audio/SilentSoundEngine.h"
#include "support/StuckSoundDevice.h"

namespace velmora::test {

class LaunchSoundTest : public ShellScreenTest {};

TEST_F(LaunchSoundTest, AStuckSoundDeviceLeavesTheTitleScreenSilent) {
    // The title screen asks for the engine as it appears; that wait is real time, kept short.
    platform::Settings settings = platform::Settings::defaults();
    settings.waitLimitSeconds = 0.2;
    platform::Settings::override(settings);
    platform::SoundEngine::install(nullptr);
    StuckSoundDevice device;
    CapturedLog log;
    launch();
    advance(2.0);
    EXPECT_EQ(topClass(), "MainMenuViewController");
    EXPECT_NE(dynamic_cast<platform::SilentSoundEngine*>(&platform::SoundEngine::shared()), nullptr);
    const auto warnings = std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
        return line.find("The sound device did not open") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(device.closedAfterRelease());
}

}  // namespace velmora::test
