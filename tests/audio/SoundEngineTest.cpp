// The sound engines: the fade-and-stop and the music-finished notice (on the recording
// engine, in virtual time), the OpenAL engine rendering into memory, and the default
// engine on a machine without a sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "ToneFile.h"
#include "platform/audio/OpenAlSoundEngine.h"
#include "platform/audio/RecordingSoundEngine.h"
#include "platform/audio/SilentSoundEngine.h"
#include "platform/runloop/RunLoop.h"
#include "support/TestSupport.h"

namespace velmora::platform {
namespace {

// Each test starts with a fresh main run loop, so nothing scheduled by an earlier test can fire in
// it, and with a gain of 0.4 as the value a fade has to come back to.
class FadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::resetMain();
        engine.setEffectsGain(0.4f);
    }
    RunLoop& loop() { return RunLoop::main(); }
    RecordingSoundEngine engine;
};

// The checks stand at 0.25, 0.45 and 0.5 s of virtual time. The applied gain has halved by the
// first, the effect still plays at the second, and the fifth tick at the third stops it.
TEST_F(FadeTest, StopsTheEffectOnTheFifthTickAndRestoresTheGain) {
    const auto id = engine.playEffect("Punch01.mp3", 1, 0, 1);
    int completions = 0;
    engine.fadeAndStopEffect(id, [&] {
        ++completions;
        // Checked inside the callback, to show that the gain is already back when the caller hears
        // of the end.
        EXPECT_FLOAT_EQ(engine.appliedEffectsGain(), 0.4f);
    });
    loop().advance(0.25);
    EXPECT_NEAR(engine.appliedEffectsGain(), 0.2f, 1e-6);
    loop().advance(0.2);  // 0.45 s: four ticks, still audible
    EXPECT_TRUE(engine.isEffectPlaying(id));
    EXPECT_EQ(completions, 0);
    loop().advance(0.05);
    EXPECT_FALSE(engine.isEffectPlaying(id));
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(engine.appliedEffectsGain(), 0.4f);
    // A further second shows that the fade does not go on ticking: one completion and one stop
    // remain.
    loop().advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.count("stopEffect"), 1u);
}

// A second fade that took the lowered gain as its starting value would restore less than 0.4 at
// the end. Both the applied and the configured gain are checked, since a fade lowers only the
// first for a while.
TEST_F(FadeTest, OverlappingFadesEndAtTheConfiguredGain) {
    const auto first = engine.playEffect("A.mp3", 1, 0, 1);
    const auto second = engine.playEffect("B.mp3", 1, 0, 1);
    bool firstDone = false, secondDone = false;
    engine.fadeAndStopEffect(first, [&] { firstDone = true; });
    loop().advance(0.15);  // the second fade starts while the gain is lowered
    engine.fadeAndStopEffect(second, [&] { secondDone = true; });
    loop().advance(2);
    EXPECT_TRUE(firstDone);
    EXPECT_TRUE(secondDone);
    EXPECT_FALSE(engine.isEffectPlaying(first));
    EXPECT_FALSE(engine.isEffectPlaying(second));
    EXPECT_FLOAT_EQ(engine.appliedEffectsGain(), 0.4f);
    EXPECT_FLOAT_EQ(engine.effectsGain(), 0.4f);
}

TEST_F(FadeTest, GainSetDuringAFadeIsTheOneRestored) {
    const auto id = engine.playEffect("A.mp3", 1, 0, 1);
    // An empty callback is allowed.
    engine.fadeAndStopEffect(id, {});
    loop().advance(0.15);
    engine.setEffectsGain(0.8f);
    loop().advance(2);
    EXPECT_FALSE(engine.isEffectPlaying(id));
    EXPECT_FLOAT_EQ(engine.appliedEffectsGain(), 0.8f);
}

TEST(SoundEngineMusic, FinishedListenerRunsOnTheMainRunLoopOnlyWhenTheTrackEnds) {
    RunLoop::resetMain();
    RecordingSoundEngine engine;
    int finished = 0;
    engine.setMusicFinishedListener([&] { ++finished; });
    engine.playMusic("MainMusic1.mp3", false);
    // Stands in for the track reaching its end, which the recording engine does not reach by
    // playing.
    engine.finishMusic();
    EXPECT_EQ(finished, 0);  // delivered by the run loop, not from inside the engine
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(engine.isMusicPlaying());

    engine.playMusic("MainMusic1.mp3", true);  // a looping track never finishes
    engine.finishMusic();
    engine.stopMusic();
    RunLoop::main().runUntilIdle();
    // Still 1 from the first track: neither finishing a looping track nor stopping it adds a
    // notice.
    EXPECT_EQ(finished, 1);
}

// The notice is queued while the engine lives and the loop runs only after the inner block has
// destroyed it, so the pending notice must find out that its engine is gone.
TEST(SoundEngineMusic, ListenerIsNotCalledOnceTheEngineIsGone) {
    RunLoop::resetMain();
    int finished = 0;
    {
        RecordingSoundEngine engine;
        engine.setMusicFinishedListener([&] { ++finished; });
        engine.playMusic("Crowd75Db.mp3", false);
        engine.finishMusic();
    }
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(finished, 0);
}

// --- OpenAL rendering into memory ---

class LoopbackTest : public ::testing::Test {
protected:
    // Writes tones of 0.5 s and 0.3 s, and the tests choose their render times around these
    // lengths. A skip in SetUp also keeps the test's body from running, so the tests can use the
    // engine without a null check.
    void SetUp() override {
        RunLoop::resetMain();
        writeTone(dir.path() / "Tone.wav", 0.5);
        writeTone(dir.path() / "Short.wav", 0.3);
        std::ofstream(dir.path() / "Broken.mp3") << "this is not a sound file";
        engine = OpenAlSoundEngine::openLoopback(dir.path());
        if (!engine) GTEST_SKIP() << "OpenAL Soft has no loopback device here";
    }
    // Peak level of the left and right channels over `seconds` of output.
    std::pair<int, int> render(double seconds) {
        // Sound advances only by what is rendered here, so the tests do not depend on real time.
        // The samples are interleaved left and right at 44100 frames a second: 0.1 s is 4410
        // frames and 8820 values. The tests take a peak below 10 as silence and one above 1000 as
        // a tone.
        std::vector<int16_t> out(static_cast<size_t>(seconds * 44100) * 2);
        engine->renderLoopback(out.data(), out.size() / 2);
        int left = 0, right = 0;
        for (size_t i = 0; i + 1 < out.size(); i += 2) {
            left = std::max(left, std::abs(int{out[i]}));
            right = std::max(right, std::abs(int{out[i + 1]}));
        }
        return {left, right};
    }
    // OpenAL Soft ramps a change of gain or a stop over a few milliseconds; let it pass.
    void settle() { render(0.03); }
    // Declared before the engine, so the folder outlives the fixture's hold on the engine that
    // reads from it.
    test::TempDir dir;
    std::shared_ptr<OpenAlSoundEngine> engine;
};

TEST_F(LoopbackTest, PlaysAnEffectUntilItEnds) {
    EXPECT_LT(render(0.05).first, 10);
    const auto id = engine->playEffect("Tone.wav", 1, 0, 1);
    EXPECT_NE(id, 0u);
    EXPECT_GT(render(0.1).first, 1000);
    // With the 0.1 s before, 0.6 s have been rendered, which is past the end of the 0.5 s tone.
    render(0.5);
    EXPECT_LT(render(0.1).first, 10);
}

TEST_F(LoopbackTest, StopPauseAndResumeActOnOnePlay) {
    const auto a = engine->playEffect("Tone.wav", 1, 0, 1);
    engine->pauseEffect(a);
    settle();
    EXPECT_LT(render(0.05).first, 10);
    // Only 0.08 s were rendered since the pause, so the tone has plenty left to be heard after
    // resuming.
    engine->resumeEffect(a);
    EXPECT_GT(render(0.05).first, 1000);
    engine->stopEffect(a);
    engine->resumeEffect(a);  // a stopped play does not come back
    settle();
    EXPECT_LT(render(0.05).first, 10);
}

// Pan -1 is fully left, and the right channel has to stay under a quarter of it. The gain is then
// changed while the effect plays: only 0.23 s of the 0.5 s tone are rendered in all, so the
// silence comes from the gain and not from the tone's end.
TEST_F(LoopbackTest, PanAndMasterGainShapeTheOutput) {
    engine->playEffect("Tone.wav", 1, -1, 1);
    auto [left, right] = render(0.1);
    EXPECT_GT(left, 1000);
    EXPECT_LT(right, left / 4);
    engine->setEffectsGain(0);
    settle();
    EXPECT_LT(render(0.1).first, 10);
}

TEST_F(LoopbackTest, MissingBrokenAndOutsideFilesPlayNothingAndAreLoggedOnce) {
    test::CapturedLog log;
    // The second round would log again if the engine did not remember a file that failed. With the
    // music call below, Missing.mp3 is asked for five times through three different methods and
    // still gives one log line. An id of 0 means that nothing plays.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(engine->playEffect("Missing.mp3", 1, 0, 1), 0u);
        EXPECT_EQ(engine->playEffect("Broken.mp3", 1, 0, 1), 0u);
        EXPECT_EQ(engine->playEffect("../Tone.wav", 1, 0, 1), 0u);
        EXPECT_EQ(engine->soundSourceForFile("Missing.mp3"), nullptr);
    }
    engine->playMusic("Missing.mp3", false);
    EXPECT_FALSE(engine->isMusicPlaying());
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Sound file not playable: Missing.mp3"), 1);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Sound file not playable: Broken.mp3"), 1);
    EXPECT_LT(render(0.05).first, 10);
}

TEST_F(LoopbackTest, LoopedSourceKeepsPlayingUntilStopped) {
    auto source = engine->playLooped("Short.wav");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isLooping());
    // The file lasts 0.3 s, so one second takes it past its end three times.
    render(1.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(render(0.05).first, 1000);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    settle();
    EXPECT_LT(render(0.05).first, 10);
}

TEST_F(LoopbackTest, MusicStreamsToItsEndAndReportsItOnTheRunLoop) {
    int finished = 0;
    engine->setMusicFinishedListener([&] { ++finished; });
    engine->setMusicGain(0.5f);
    engine->playMusic("Short.wav", false);
    EXPECT_TRUE(engine->isMusicPlaying());
    EXPECT_GT(render(0.1).first, 1000);
    engine->pauseMusic();
    EXPECT_FALSE(engine->isMusicPlaying());
    settle();
    // 0.2 s of the track were left, so 0.5 s would have ended it if the pause did not hold its
    // position.
    EXPECT_LT(render(0.5).first, 10);  // paused: nothing plays and nothing ends
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(finished, 0);
    engine->resumeMusic();
    render(0.5);
    // The music already counts as stopped when its end is rendered, but the listener waits for the
    // run loop, which is why the count is checked on both sides of runUntilIdle().
    EXPECT_FALSE(engine->isMusicPlaying());
    EXPECT_EQ(finished, 0);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(finished, 1);
}

TEST_F(LoopbackTest, LoopingAndStoppedMusicNeverReportAnEnd) {
    int finished = 0;
    engine->setMusicFinishedListener([&] { ++finished; });
    engine->playMusic("Short.wav", true);
    render(1.2);  // four times round
    EXPECT_TRUE(engine->isMusicPlaying());
    EXPECT_GT(render(0.05).first, 1000);
    engine->stopMusic();
    // Longer than one round of the track, so an end would have come up if the stopped music were
    // still advancing.
    render(0.5);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(engine->isMusicPlaying());
}

TEST(BundledSounds, AnMp3OfTheBundlePlaysThroughTheEngine) {
    RunLoop::resetMain();
    auto engine = OpenAlSoundEngine::openLoopback();  // the bundle's sounds folder
    if (!engine) GTEST_SKIP() << "OpenAL Soft has no loopback device here";
    EXPECT_NE(engine->playEffect("Yes.mp3", 1, 0, 1), 0u);
    std::vector<int16_t> out(4410 * 2);
    engine->renderLoopback(out.data(), 4410);
    // Takes the highest sample of the first 0.1 s, on either channel, as proof that the MP3 was
    // decoded.
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 500);
}

// --- The default engine ---

TEST(DefaultSoundEngine, OffSettingGivesTheSilentEngine) {
    setenv("VELMORA_AUDIO", "off", 1);
    auto engine = SoundEngine::createDefault();
    // Removed as soon as the engine is made, so that later tests in this process do not get the
    // setting.
    unsetenv("VELMORA_AUDIO");
    EXPECT_NE(dynamic_cast<SilentSoundEngine*>(engine.get()), nullptr);
    // The silent engine gives out an id other than 0, so to a caller the play looks like a
    // success.
    EXPECT_NE(engine->playEffect("Error.mp3", 1, 0, 1), 0u);
}

TEST(DefaultSoundEngine, OpensQuietlyWithOrWithoutADevice) {
    ::testing::internal::CaptureStderr();
    // Only the opening runs with standard error captured. The capture ends before the checks, so
    // their own failure messages are not swallowed.
    auto engine = SoundEngine::createDefault();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(printed, "");
    engine->setEffectsGain(0.4f);
    engine->playMusic("Missing.mp3", false);  // never fails, device or not
    EXPECT_FALSE(engine->isMusicPlaying());
}

TEST(DefaultSoundEngine, OpenedInTheBackgroundOnceWhoeverAsksFirst) {
    RunLoop::resetMain();
    setenv("VELMORA_AUDIO", "off", 1);
    // Takes away any engine an earlier test left, since with one in place openInBackground() would
    // not open anything.
    SoundEngine::install(nullptr);
    int first = 0, second = 0;
    SoundEngine::openInBackground([&] { ++first; });
    SoundEngine::openInBackground([&] { ++second; });
    EXPECT_EQ(first + second, 0);  // they come through the main queue
    // Asking meanwhile waits for that open; the engine it gives is the one that stays.
    SoundEngine* asked = &SoundEngine::shared();
    RunLoop::main().waitForBackground();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(&SoundEngine::shared(), asked);

    // With an engine in place the block runs at once.
    auto recording = std::make_shared<RecordingSoundEngine>();
    SoundEngine::install(recording);
    SoundEngine::openInBackground([&] { ++first; });
    // Up from 1 without running the loop, so the block ran inside the call itself.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(&SoundEngine::shared(), recording.get());
    // The shared engine outlives the test, so the recording one is taken out again for the tests
    // that follow.
    SoundEngine::install(nullptr);
    unsetenv("VELMORA_AUDIO");
}

}  // namespace
}  // namespace velmora::platform
