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

// Runs the main run loop until `done`. The limit is reached only when the engine is broken:
// it is many times what the waits here take, so a machine with every core busy stays far
// from it.
template <class Done>
bool pumpUntil(Done done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        RunLoop::main().runUntilIdle();
    }
    return done();
}

// Returns once the device has played `file` once more through a source of its own: a track
// of that length started before this has reached its end by then.
bool playThroughOnce(SoundEngine& engine, const std::string& file) {
    auto source = engine.soundSourceForFile(file);
    if (!source) return false;
    source->play();
    return source->isPlaying() && pumpUntil([&] { return !source->isPlaying(); });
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
    EXPECT_TRUE(pumpUntil([&] { return finished > 0; }));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(engine->isMusicPlaying());

    engine->playMusic("Short.wav", true);  // a looping track keeps going
    ASSERT_TRUE(playThroughOnce(*engine, "Short.wav"));
    ASSERT_TRUE(playThroughOnce(*engine, "Short.wav"));  // past its end, a track's length ago
    EXPECT_TRUE(engine->isMusicPlaying());
    EXPECT_EQ(finished, 1);
    engine->stopMusic();
    ASSERT_TRUE(playThroughOnce(*engine, "Short.wav"));  // a stopped track reports no end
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
