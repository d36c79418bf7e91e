// The OpenAL engine on a real-time output device (OpenAL Soft's null output, so no sound
// card is needed and nothing is heard): the service thread streams the music track and its
// end reaches the listener through the main run loop.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "../ToneFile.h"
#include "platform/audio/OpenAlSoundEngine.h"
#include "platform/runloop/RunLoop.h"
#include "support/TestSupport.h"

namespace velmora::platform {
namespace {

// OpenAL Soft reads its driver list once, before the first device opens.
const bool kNullOutput = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

// Runs the main run loop until `done` or `seconds` of wall time have passed.
template <class Done>
bool pumpUntil(Done done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        RunLoop::main().runUntilIdle();
    }
    return done();
}

TEST(NullDeviceEngine, MusicEndsOnItsOwnAndTheListenerRunsOnTheMainLoop) {
    ASSERT_TRUE(kNullOutput);
    RunLoop::resetMain();
    test::TempDir dir;
    writeTone(dir.path() / "Short.wav", 0.3);
    auto engine = OpenAlSoundEngine::openDefaultDevice(dir.path());
    if (!engine) GTEST_SKIP() << "OpenAL Soft's null output is not available";
    int finished = 0;
    engine->setMusicFinishedListener([&] { ++finished; });
    engine->playMusic("Short.wav", false);
    EXPECT_TRUE(engine->isMusicPlaying());
    EXPECT_TRUE(pumpUntil([&] { return finished > 0; }, 5));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(engine->isMusicPlaying());

    engine->playMusic("Short.wav", true);  // a looping track keeps going
    pumpUntil([] { return false; }, 0.8);
    EXPECT_TRUE(engine->isMusicPlaying());
    EXPECT_EQ(finished, 1);
    engine->stopMusic();
    pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(finished, 1);
}

TEST(NullDeviceEngine, DefaultEngineIsOpenAlWhenADeviceOpens) {
    ASSERT_TRUE(kNullOutput);
    unsetenv("VELMORA_AUDIO");
    auto engine = SoundEngine::createDefault();
    EXPECT_NE(dynamic_cast<OpenAlSoundEngine*>(engine.get()), nullptr);
    EXPECT_NE(engine->playEffect("Yes.mp3", 1, 0, 1), 0u);  // from the bundle's sounds
}

}  // namespace
}  // namespace velmora::platform
