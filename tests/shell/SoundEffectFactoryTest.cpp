// The sound front-end on the recording engine: file tables, the option gates, the playlist
// rotation and restarts, the fades (in virtual time) and the looped sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "foundation/GameOptions.h"
#include "platform/audio/RecordingSoundEngine.h"
#include "platform/random/RandomSource.h"
#include "platform/runloop/RunLoop.h"
#include "shell/SoundEffectFactory.h"
#include "shell/SoundElement.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

using platform::RecordingSoundEngine;
using platform::RunLoop;

class SoundFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::resetMain();
        platform::RandomSource::cosmetic().seed(7);
        engine = std::make_shared<RecordingSoundEngine>();
        platform::SoundEngine::install(engine);
        SoundEffectFactory::closeFactory();
        GameOptions::setSound(true);
        GameOptions::setMusic(true);
    }
    void TearDown() override {
        SoundEffectFactory::closeFactory();
        platform::SoundEngine::install(nullptr);
    }
    SoundEffectFactory& sound() { return SoundEffectFactory::sharedInstance(); }
    // The background track plays to its end and the run loop delivers the notice.
    void trackEnds() {
        engine->finishMusic();
        RunLoop::main().runUntilIdle();
    }
    std::vector<std::string> musicStarted() const {
        std::vector<std::string> files;
        for (const auto& call : engine->callsNamed("playMusic")) files.push_back(call.file);
        return files;
    }

    test::TempDocuments docs;
    std::shared_ptr<RecordingSoundEngine> engine;
};

TEST_F(SoundFrontEndTest, EffectAndMusicFileTables) {
    const std::vector<std::pair<SoundEffectId, const char*>> effects = {
        {0, "Error.mp3"},      {1, "Counter.mp3"},       {2, "Yes.mp3"},      {3, "No.mp3"},
        {4, "Header.mp3"},     {5, "LevelUp1.mp3"},      {6, "LevelUp2.mp3"}, {7, "CashRegister.mp3"},
        {8, "WheelTick.wav"},  {9, "CountdownLoop.wav"}, {10, "Counter.mp3"}, {11, "BellEnd.mp3"},
        {12, "BellStart.mp3"}, {13, "Evade.mp3"},        {15, "Count_1.mp3"}, {19, "Count_5.mp3"},
        {23, "Count_9.mp3"},   {24, "Flash0.mp3"},       {25, "Header.mp3"},  {26, "Whoosh1.wav"},
        {27, "Whoosh2.wav"},   {28, "Whoosh3.wav"},
    };
    for (const auto& [id, file] : effects) EXPECT_EQ(SoundEffectFactory::getEffectFilename(id), file) << id;
    for (SoundEffectId id : {29u, 1000u, SoundEffect::None}) {
        EXPECT_EQ(SoundEffectFactory::getEffectFilename(id), std::nullopt) << id;
    }
    EXPECT_EQ(SoundEffectFactory::getEffectFilename(SoundEffect::count(7)), "Count_7.mp3");

    EXPECT_EQ(SoundEffectFactory::getMusicFilename(0), "GameMusic1.mp3");
    EXPECT_EQ(SoundEffectFactory::getMusicFilename(6), "GameMusic7.mp3");
    EXPECT_EQ(SoundEffectFactory::getMusicFilename(7), "Crowd75Db.mp3");
    EXPECT_EQ(SoundEffectFactory::getMusicFilename(8), "MainMusic1.mp3");
    for (MusicTrackId id : {9u, 10u, MusicTrack::Finished}) {
        EXPECT_EQ(SoundEffectFactory::getMusicFilename(id), std::nullopt) << id;
    }
}

TEST_F(SoundFrontEndTest, PunchFilesAreDrawnFromOneToFifteenOnTheCosmeticStream) {
    platform::RandomSource::game().seed(99);
    const uint32_t gameDraw = platform::RandomSource(99).next32();
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(*SoundEffectFactory::getEffectFilename(SoundEffect::Punch));
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(*seen.begin(), "Punch01.mp3");
    EXPECT_EQ(*seen.rbegin(), "Punch15.mp3");
    EXPECT_EQ(platform::RandomSource::game().next32(), gameDraw);  // the game stream was not used
}

TEST_F(SoundFrontEndTest, CreationSetsTheVolumesAndNoMusic) {
    sound();
    EXPECT_FLOAT_EQ(engine->musicGain(), 0.55f);
    EXPECT_FLOAT_EQ(engine->effectsGain(), 0.40f);
    EXPECT_EQ(sound().currentMusic(), MusicTrack::None);
    EXPECT_FALSE(sound().playlist().has_value());
    EXPECT_TRUE(sound().loopedEffects().empty());
}

TEST_F(SoundFrontEndTest, PlayEffectPassesTheFileAtCentreAndFullGain) {
    const auto id = sound().playEffect(SoundEffect::CashRegister);
    const auto pitched = sound().playEffect(SoundEffect::Evade, 1.5f);
    const auto calls = engine->callsNamed("playEffect");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].file, "CashRegister.mp3");
    EXPECT_EQ(calls[0].id, id);
    EXPECT_NE(id, 0u);
    EXPECT_FLOAT_EQ(calls[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(calls[0].gain, 1.0f);
    EXPECT_EQ(calls[1].id, pitched);
    EXPECT_FLOAT_EQ(calls[1].pitch, 1.5f);
}

TEST_F(SoundFrontEndTest, EffectsWithoutAFileOrWithSoundOffPlayNothing) {
    for (SoundEffectId id : {SoundEffect::None, 29u, 0x7FFFFFFFu}) {
        EXPECT_EQ(sound().playEffect(id), 0u);
        EXPECT_EQ(sound().playEffectLooped(id), nullptr);
        EXPECT_EQ(sound().playCDSoundEffect(id), nullptr);
    }
    GameOptions::setSound(false);
    for (SoundEffectId id = 0; id <= SoundEffect::Last; ++id) {
        EXPECT_EQ(sound().playEffect(id), 0u);
        EXPECT_EQ(sound().playEffectLooped(id), nullptr);
        EXPECT_EQ(sound().playCDSoundEffect(id), nullptr);
    }
    sound().stopEffect(1);
    sound().pauseEffect(1);
    sound().resumeEffect(1);
    EXPECT_EQ(engine->count("playEffect") + engine->count("soundSourceForFile") +
                  engine->count("stopEffect") + engine->count("pauseEffect") + engine->count("resumeEffect"),
              0u);
}

TEST_F(SoundFrontEndTest, StopPauseAndResumeReachTheEngineWithSoundOn) {
    const auto id = sound().playEffect(SoundEffect::WheelTick);
    sound().pauseEffect(id);
    EXPECT_FALSE(engine->isEffectPlaying(id));
    sound().resumeEffect(id);
    EXPECT_TRUE(engine->isEffectPlaying(id));
    sound().stopEffect(id);
    EXPECT_FALSE(engine->isEffectPlaying(id));
}

TEST_F(SoundFrontEndTest, PreloadAllLogsAndLoadsEveryId) {
    test::CapturedLog log;
    sound().preLoadAll();
    const auto calls = engine->callsNamed("preloadEffect");
    ASSERT_EQ(calls.size(), 29u);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.file == "Header.mp3"; }), 2);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.file == "Counter.mp3"; }), 2);
    EXPECT_EQ(calls[14].file.substr(0, 5), "Punch");
    EXPECT_TRUE(log.contains("Preloading Effect: Error.mp3"));
    EXPECT_TRUE(log.contains("Preloading Effect: Whoosh3.wav"));

    engine->clearCalls();
    sound().preLoadSubSet(5, 3);
    sound().preLoadEffect(40);
    EXPECT_EQ(engine->count("preloadEffect"), 0u);
    EXPECT_TRUE(log.contains("Preloading Effect: (null)"));
}

TEST_F(SoundFrontEndTest, GamePlaylistPlaysInOrderAndRotates) {
    sound().playMusicPlayList(SoundEffectFactory::getGamePlaylist(), false, false);
    EXPECT_EQ(sound().getMusicPlaying(), 0u);
    EXPECT_EQ(*sound().playlist(), (SoundEffectFactory::Playlist{1, 2, 3, 4, 5, 6, 0}));
    for (int i = 0; i < 7; ++i) trackEnds();
    EXPECT_EQ(musicStarted(), (std::vector<std::string>{"GameMusic1.mp3", "GameMusic2.mp3", "GameMusic3.mp3",
                                                        "GameMusic4.mp3", "GameMusic5.mp3", "GameMusic6.mp3",
                                                        "GameMusic7.mp3", "GameMusic1.mp3"}));
    EXPECT_EQ(*sound().playlist(), (SoundEffectFactory::Playlist{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_FALSE(engine->musicLoops());
}

TEST_F(SoundFrontEndTest, UnforcedPlaylistWaitsForThePlayingTrack) {
    sound().playMusicPlayList(SoundEffectFactory::getGamePlaylist(), false, false);
    sound().playMusicPlayList(SoundEffectFactory::getFightPlaylist(), false, false);
    EXPECT_EQ(sound().getMusicPlaying(), 0u);
    EXPECT_EQ(musicStarted().size(), 1u);
    trackEnds();
    EXPECT_EQ(sound().getMusicPlaying(), MusicTrack::Crowd);
    EXPECT_EQ(musicStarted().back(), "Crowd75Db.mp3");
}

TEST_F(SoundFrontEndTest, OneTrackPlaylistsRepeatAndForcedStartsRestart) {
    sound().playMusicPlayList(SoundEffectFactory::getMenuPlaylist(), true, false);
    trackEnds();  // the menu track ends and starts over
    EXPECT_EQ(musicStarted(), (std::vector<std::string>{"MainMusic1.mp3", "MainMusic1.mp3"}));
    sound().playMusicPlayList(SoundEffectFactory::getMenuPlaylist(), true, true);
    EXPECT_EQ(musicStarted().size(), 3u);  // forced: track 8 from its beginning
    EXPECT_EQ(sound().getMusicPlaying(), MusicTrack::Menu);
    // Playing the current track again only resumes it.
    sound().playMusic(MusicTrack::Menu);
    EXPECT_EQ(musicStarted().size(), 3u);
}

TEST_F(SoundFrontEndTest, MusicOffKeepsThePlaylistAndStartsNothing) {
    sound().playMusicPlayList(SoundEffectFactory::getFightPlaylist(), false, false);
    GameOptions::setMusic(false);
    sound().playMusicPlayList(SoundEffectFactory::getGamePlaylist(), false, true);
    sound().playMusic(3);
    EXPECT_EQ(*sound().playlist(), SoundEffectFactory::getFightPlaylist());
    EXPECT_EQ(musicStarted().size(), 1u);
    // A track that ends while music is off leaves the music finished.
    trackEnds();
    EXPECT_EQ(sound().currentMusic(), MusicTrack::Finished);
    EXPECT_EQ(musicStarted().size(), 1u);
}

TEST_F(SoundFrontEndTest, StopPauseAndResumeMusic) {
    sound().playMusic(2);
    sound().pauseMusic();
    EXPECT_EQ(sound().getMusicPlaying(), MusicTrack::None);
    EXPECT_EQ(sound().currentMusic(), 2u);
    GameOptions::setMusic(false);
    sound().resumeMusic();
    EXPECT_FALSE(engine->isMusicPlaying());
    GameOptions::setMusic(true);
    sound().resumeMusic();
    EXPECT_EQ(sound().getMusicPlaying(), 2u);
    GameOptions::setMusic(false);
    sound().stopMusic();  // not gated by the option
    EXPECT_FALSE(engine->isMusicPlaying());
    EXPECT_EQ(sound().currentMusic(), MusicTrack::None);
    // A stopped track sends no end notice, so nothing follows it.
    RunLoop::main().advance(1);
    EXPECT_EQ(sound().currentMusic(), MusicTrack::None);
}

TEST_F(SoundFrontEndTest, ShuffledPlaylistIsAPermutationDrawnFromTheCosmeticStream) {
    platform::RandomSource::game().seed(5);
    const uint32_t gameDraw = platform::RandomSource(5).next32();
    sound().playMusicPlayList(SoundEffectFactory::getGamePlaylist(), true, false);
    auto list = *sound().playlist();
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, SoundEffectFactory::getGamePlaylist());
    EXPECT_EQ(platform::RandomSource::game().next32(), gameDraw);
}

TEST_F(SoundFrontEndTest, FadeWithSoundOffCompletesAtOnce) {
    GameOptions::setSound(false);
    bool done = false;
    sound().fadeAndStopEffect(3, [&] { done = true; });
    EXPECT_TRUE(done);
    sound().fadeAndStopEffect(3, nullptr);
    EXPECT_EQ(engine->count("stopEffect"), 0u);
}

TEST_F(SoundFrontEndTest, FadesEndAtTheConfiguredEffectsGain) {
    const auto first = sound().playEffect(SoundEffect::CountdownLoop);
    const auto second = sound().playEffect(SoundEffect::WheelTick);
    std::vector<float> gainsAtCompletion;
    sound().fadeAndStopEffect(first, [&] { gainsAtCompletion.push_back(engine->appliedEffectsGain()); });
    RunLoop::main().advance(0.25);
    sound().fadeAndStopEffect(second, [&] { gainsAtCompletion.push_back(engine->appliedEffectsGain()); });
    RunLoop::main().advance(2);
    ASSERT_EQ(gainsAtCompletion.size(), 2u);
    EXPECT_FLOAT_EQ(gainsAtCompletion[0], 0.40f);
    EXPECT_FLOAT_EQ(gainsAtCompletion[1], 0.40f);
    EXPECT_FALSE(engine->isEffectPlaying(first));
    EXPECT_FALSE(engine->isEffectPlaying(second));
}

TEST_F(SoundFrontEndTest, FadeFromTheDefaultGainStopsTheEffectOnTheFifthStep) {
    const auto id = sound().playEffect(SoundEffect::CountdownLoop);
    bool done = false;
    sound().fadeAndStopEffect(id, [&] { done = true; });
    RunLoop::main().advance(0.35);
    EXPECT_LT(engine->appliedEffectsGain(), 0.40f);  // every effect fades with it
    RunLoop::main().advance(0.1);
    EXPECT_TRUE(engine->isEffectPlaying(id));  // four steps bring 0.40 down to just above 0
    EXPECT_FALSE(done);
    RunLoop::main().advance(0.1);
    EXPECT_FALSE(engine->isEffectPlaying(id));
    EXPECT_TRUE(done);
}

TEST_F(SoundFrontEndTest, LoopedAndOneShotSources) {
    auto a = sound().playEffectLooped(SoundEffect::CountdownLoop);
    auto b = sound().playEffectLooped(SoundEffect::WheelTick);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isLooping());
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(sound().loopedEffects().size(), 2u);
    sound().stopAllLoopedEffects();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(sound().loopedEffects().empty());

    auto once = sound().playCDSoundEffect(SoundEffect::Yes);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->file(), "Yes.mp3");
    EXPECT_FALSE(once->isLooping());
    EXPECT_TRUE(once->isPlaying());
}

TEST_F(SoundFrontEndTest, ClosedFactoryNoLongerListensForTheTrackEnd) {
    sound().playMusicPlayList(SoundEffectFactory::getMenuPlaylist(), false, false);
    SoundEffectFactory::closeFactory();
    trackEnds();  // would reach a dropped factory if it still listened
    EXPECT_EQ(musicStarted().size(), 1u);
    EXPECT_EQ(sound().currentMusic(), MusicTrack::None);
}

TEST_F(SoundFrontEndTest, SoundElementRestartsPausesAndStops) {
    test::CapturedLog log;
    SoundElement element("LevelUp1");
    element.pause();  // not playing: nothing
    element.play();
    EXPECT_TRUE(element.isPlaying());
    element.play();
    element.stop();
    EXPECT_FALSE(element.isPlaying());
    element.play();
    element.audioPlayerDidFinishPlaying(true);
    EXPECT_FALSE(element.isPlaying());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"play", "restart", "stop", "play"}));
    EXPECT_EQ(engine->callsNamed("soundSourceForFile").at(0).file, "LevelUp1.mp3");
    EXPECT_EQ(engine->count("source.play"), 3u);
}

TEST_F(SoundFrontEndTest, SoundElementThatPlayedToItsEndPlaysAfreshNextTime) {
    // An engine that keeps the element's source, so the test can let the file run out.
    struct KeepingEngine : RecordingSoundEngine {
        platform::SoundSourcePtr last;
        platform::SoundSourcePtr soundSourceForFile(const std::string& file) override {
            return last = RecordingSoundEngine::soundSourceForFile(file);
        }
    };
    auto keeping = std::make_shared<KeepingEngine>();
    platform::SoundEngine::install(keeping);
    test::CapturedLog log;
    SoundElement element("Yes");
    element.play();
    ASSERT_NE(keeping->last, nullptr);
    keeping->last->stop();  // the file plays to its end on its own
    EXPECT_FALSE(element.isPlaying());
    element.stop();  // no longer playing: nothing to stop
    element.play();  // a fresh play, not a restart
    EXPECT_TRUE(element.isPlaying());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"play", "play"}));
}

}  // namespace
}  // namespace velmora
