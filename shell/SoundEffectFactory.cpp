// The sound front-end: file tables, option gates, the playlist rotation.
#include "shell/SoundEffectFactory.h"

#include <array>
#include <cstdio>
#include <utility>

#include "foundation/GameOptions.h"
#include "platform/log/Log.h"
#include "platform/random/RandomSource.h"

namespace velmora {
namespace {

constexpr float kMusicVolume = 0.55f;
constexpr float kEffectVolume = 0.40f;
constexpr uint32_t kPunchFiles = 15;

// Effect files by id; Punch is built from the punch pattern instead.
constexpr std::array<const char*, SoundEffect::Last + 1> kEffectFiles = {
    "Error.mp3",    "Counter.mp3",  "Yes.mp3",          "No.mp3",        "Header.mp3",
    "LevelUp1.mp3", "LevelUp2.mp3", "CashRegister.mp3", "WheelTick.wav", "CountdownLoop.wav",
    "Counter.mp3",  "BellEnd.mp3",  "BellStart.mp3",    "Evade.mp3",     nullptr,
    "Count_1.mp3",  "Count_2.mp3",  "Count_3.mp3",      "Count_4.mp3",   "Count_5.mp3",
    "Count_6.mp3",  "Count_7.mp3",  "Count_8.mp3",      "Count_9.mp3",   "Flash0.mp3",
    "Header.mp3",   "Whoosh1.wav",  "Whoosh2.wav",      "Whoosh3.wav",
};

constexpr std::array<const char*, MusicTrack::Menu + 1> kMusicFiles = {
    "GameMusic1.mp3", "GameMusic2.mp3", "GameMusic3.mp3", "GameMusic4.mp3", "GameMusic5.mp3",
    "GameMusic6.mp3", "GameMusic7.mp3", "Crowd75Db.mp3",  "MainMusic1.mp3",
};

std::unique_ptr<SoundEffectFactory>& instanceSlot() {
    static std::unique_ptr<SoundEffectFactory> instance;
    return instance;
}

// Which punch file plays is cosmetic, so it is drawn from the cosmetic stream: seeded game
// draws stay the same whatever the screens played.
std::string punchFilename() {
    const uint32_t n = 1 + platform::RandomSource::cosmetic().uniform(kPunchFiles);
    char name[32];
    std::snprintf(name, sizeof name, "Punch%02u.mp3", n);
    return name;
}

// Fisher-Yates from the last position down, on the cosmetic stream for the same reason.
void shuffleCosmetic(SoundEffectFactory::Playlist& list) {
    for (size_t i = list.size(); i > 1; --i) {
        const size_t j = platform::RandomSource::cosmetic().uniform(static_cast<uint32_t>(i));
        std::swap(list[i - 1], list[j]);
    }
}

std::string describe(const SoundEffectFactory::Playlist& list) {
    std::string text = "(";
    for (size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + std::to_string(list[i]);
    return text + ")";
}

}  // namespace

SoundEffectFactory& SoundEffectFactory::sharedInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<SoundEffectFactory>();
    return *slot;
}

void SoundEffectFactory::closeFactory() {
    instanceSlot().reset();
}

SoundEffectFactory::SoundEffectFactory() : engine_(platform::SoundEngine::sharedPtr()) {
    engine().setMusicGain(kMusicVolume);
    engine().setEffectsGain(kEffectVolume);
    engine().setMusicFinishedListener([this] { musicDidFinish(); });
}

SoundEffectFactory::~SoundEffectFactory() {
    engine().setMusicFinishedListener({});
}

std::optional<std::string> SoundEffectFactory::getEffectFilename(SoundEffectId id) {
    if (id == SoundEffect::Punch) return punchFilename();
    if (id > SoundEffect::Last) return std::nullopt;
    return std::string(kEffectFiles[id]);
}

std::optional<std::string> SoundEffectFactory::getMusicFilename(MusicTrackId id) {
    if (id > MusicTrack::Menu) return std::nullopt;
    return std::string(kMusicFiles[id]);
}

void SoundEffectFactory::preLoadEffect(SoundEffectId id) {
    const auto file = getEffectFilename(id);
    platform::logLine("Preloading Effect: %s", file ? file->c_str() : "(null)");
    if (file) engine().preloadEffect(*file);
}

void SoundEffectFactory::preLoadSubSet(SoundEffectId first, SoundEffectId last) {
    if (last < first) return;
    for (SoundEffectId id = first;; ++id) {
        preLoadEffect(id);
        if (id == last) break;  // also ends a range reaching the highest number
    }
}

void SoundEffectFactory::preLoadAll() {
    preLoadSubSet(0, SoundEffect::Last);
}

SoundEffectFactory::PlayId SoundEffectFactory::playEffect(SoundEffectId id, float pitch) {
    if (!GameOptions::isSound() || id == SoundEffect::None) return 0;
    const auto file = getEffectFilename(id);
    if (!file) return 0;
    return engine().playEffect(*file, pitch, 0.0f, 1.0f);
}

void SoundEffectFactory::stopEffect(PlayId playId) {
    if (GameOptions::isSound()) engine().stopEffect(playId);
}

void SoundEffectFactory::pauseEffect(PlayId playId) {
    if (GameOptions::isSound()) engine().pauseEffect(playId);
}

void SoundEffectFactory::resumeEffect(PlayId playId) {
    if (GameOptions::isSound()) engine().resumeEffect(playId);
}

void SoundEffectFactory::fadeAndStopEffect(PlayId playId, std::function<void()> completion) {
    if (GameOptions::isSound()) {
        engine().fadeAndStopEffect(playId, std::move(completion));
    } else if (completion) {
        completion();
    }
}

platform::SoundSourcePtr SoundEffectFactory::playEffectLooped(SoundEffectId id) {
    if (!GameOptions::isSound() || id == SoundEffect::None) return nullptr;
    const auto file = getEffectFilename(id);
    if (!file) return nullptr;
    auto source = engine().playLooped(*file);
    if (source) loopedEffects_.push_back(source);
    return source;
}

void SoundEffectFactory::stopAllLoopedEffects() {
    for (auto& source : loopedEffects_) source->stop();
    // Stopped sources are not started again from here; letting them go frees the engine's
    // voices, which would otherwise run out over a long session.
    loopedEffects_.clear();
}

platform::SoundSourcePtr SoundEffectFactory::playCDSoundEffect(SoundEffectId id) {
    if (!GameOptions::isSound()) return nullptr;
    const auto file = getEffectFilename(id);
    if (!file) return nullptr;
    auto source = engine().soundSourceForFile(*file);
    if (!source) return nullptr;
    source->setLooping(false);
    source->play();
    return source;
}

SoundEffectFactory::Playlist SoundEffectFactory::getMenuPlaylist() {
    return {MusicTrack::Menu};
}

SoundEffectFactory::Playlist SoundEffectFactory::getGamePlaylist() {
    return {0, 1, 2, 3, 4, 5, 6};
}

SoundEffectFactory::Playlist SoundEffectFactory::getFightPlaylist() {
    return {MusicTrack::Crowd};
}

void SoundEffectFactory::playMusicPlayList(const Playlist& list, bool shuffle, bool force) {
    if (!GameOptions::isMusic()) return;
    playlist_ = list;
    if (shuffle) shuffleCosmetic(*playlist_);
    if (!force && engine().isMusicPlaying()) return;
    musicDidFinish();
}

void SoundEffectFactory::musicDidFinish() {
    platform::logLine("MUSIC FINISHED");
    currentMusic_ = MusicTrack::Finished;
    if (!playlist_ || playlist_->empty()) return;
    const MusicTrackId next = playlist_->front();
    playlist_->erase(playlist_->begin());
    playlist_->push_back(next);
    platform::logLine("playing :%d  playlistSize:%s", static_cast<int>(next), describe(*playlist_).c_str());
    playMusic(next);
}

void SoundEffectFactory::playMusic(MusicTrackId id) {
    if (!GameOptions::isMusic()) return;
    if (id != currentMusic_) {
        if (const auto file = getMusicFilename(id)) engine().playMusic(*file, false);
    }
    engine().resumeMusic();
    currentMusic_ = id;
}

void SoundEffectFactory::stopMusic() {
    engine().stopMusic();
    currentMusic_ = MusicTrack::None;
}

void SoundEffectFactory::pauseMusic() {
    if (engine().isMusicPlaying()) engine().pauseMusic();
}

void SoundEffectFactory::resumeMusic() {
    if (GameOptions::isMusic() && !engine().isMusicPlaying()) engine().resumeMusic();
}

MusicTrackId SoundEffectFactory::getMusicPlaying() const {
    return engine().isMusicPlaying() ? currentMusic_ : MusicTrack::None;
}

void SoundEffectFactory::preLoadMusic(MusicTrackId id) {
    if (const auto file = getMusicFilename(id)) engine().preloadMusic(*file);
}

void SoundEffectFactory::setMusicVolume(float volume) {
    engine().setMusicGain(volume);
}

void SoundEffectFactory::setEffectVolume(float volume) {
    engine().setEffectsGain(volume);
}

}  // namespace velmora
