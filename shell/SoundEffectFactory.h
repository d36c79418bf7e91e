// The one place through which every screen plays sound: effect and music numbers mapped to
// the bundle's sound files, the sound and music options honoured, a rotating music
// playlist, and the actual playing handed to the platform's sound engine. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SoundEngine.h"
#include "shell/SoundEffectId.h"

namespace velmora {

class SoundEffectFactory {
public:
    using PlayId = platform::SoundEngine::PlayId;
    using Playlist = std::vector<MusicTrackId>;

    // One per process, like the sound device it plays on.
    static SoundEffectFactory& sharedInstance();
    // Drops the singleton; the next sharedInstance() makes a new one on the engine then shared.
    static void closeFactory();

    // initSoundEffectFactory: no music, no playlist, no looped effects; music volume 0.55,
    // effects volume 0.40; listens for the end of the background track.
    SoundEffectFactory();
    ~SoundEffectFactory();
    SoundEffectFactory(const SoundEffectFactory&) = delete;
    SoundEffectFactory& operator=(const SoundEffectFactory&) = delete;

    // The file of an effect ("Punch07.mp3" drawn anew for Punch) or of a track; none for
    // numbers without one.
    static std::optional<std::string> getEffectFilename(SoundEffectId id);
    static std::optional<std::string> getMusicFilename(MusicTrackId id);

    void preLoadEffect(SoundEffectId id);
    void preLoadSubSet(SoundEffectId first, SoundEffectId last);
    void preLoadAll();

    // With sound on and a file for the id: the engine's play id; otherwise 0.
    PlayId playEffect(SoundEffectId id, float pitch = 1.0f);
    void stopEffect(PlayId playId);
    void pauseEffect(PlayId playId);
    void resumeEffect(PlayId playId);
    // Fades every effect and stops this one (the completion runs at once with sound off).
    void fadeAndStopEffect(PlayId playId, std::function<void()> completion);
    platform::SoundSourcePtr playEffectLooped(SoundEffectId id);
    void stopAllLoopedEffects();
    platform::SoundSourcePtr playCDSoundEffect(SoundEffectId id);

    static Playlist getMenuPlaylist();
    static Playlist getGamePlaylist();
    static Playlist getFightPlaylist();

    // Stores the list (shuffled when asked) as the playlist and starts its first track,
    // unless a track plays and `force` is off: then the list follows that track.
    void playMusicPlayList(const Playlist& list, bool shuffle, bool force);
    // The next track of the playlist (also the engine's end-of-track listener).
    void musicDidFinish();
    void playMusic(MusicTrackId id);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    MusicTrackId getMusicPlaying() const;
    void preLoadMusic(MusicTrackId id);
    void setMusicVolume(float volume);
    void setEffectVolume(float volume);

    // State, for screens and tests.
    MusicTrackId currentMusic() const { return currentMusic_; }
    const std::optional<Playlist>& playlist() const { return playlist_; }
    const std::vector<platform::SoundSourcePtr>& loopedEffects() const { return loopedEffects_; }

private:
    platform::SoundEngine& engine() const { return *engine_; }
    std::shared_ptr<platform::SoundEngine> engine_;
    MusicTrackId currentMusic_ = MusicTrack::None;
    std::optional<Playlist> playlist_;
    std::vector<platform::SoundSourcePtr> loopedEffects_;
};

}  // namespace velmora
