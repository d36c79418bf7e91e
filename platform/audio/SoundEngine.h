// The sound engine behind the game's sound front-end: effects played by file name with
// pitch, pan and gain (each play has an id), sound sources, a master effects gain with a
// fade-and-stop, and one background music track whose end is reported on the main run loop.
//
// Files are names inside the sounds folder of the bundle ("Error.mp3"); a file that is
// missing or cannot be decoded plays nothing (logged once). Every call belongs to the main
// thread.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/SoundSource.h"
#include "platform/runloop/RunLoop.h"

namespace velmora::platform {

class SoundEngine {
public:
    using PlayId = uint32_t;  // 0 = nothing was played
    using Completion = std::function<void()>;

    using Factory = std::function<std::shared_ptr<SoundEngine>()>;

    // The process-wide engine: on first use the speakers through OpenAL, or the silent
    // engine when no device opens (or $VELMORA_AUDIO is "off"). The device opens on a thread
    // of its own, and the main thread waits for it no longer than the settings' wait limit
    // (counted from when the open began): a sound server stuck on a lock would otherwise
    // freeze the game. Past the limit the game goes on with the silent engine and one
    // warning in the log, and the device, should it open later, is closed unheard.
    // One per process, like the sound device.
    static SoundEngine& shared();
    // The same engine as a pointer, for holders that must outlive a later install().
    static std::shared_ptr<SoundEngine> sharedPtr();
    // Replaces the shared engine (tests install a recording one); nullptr drops it, so the
    // next shared() opens the default again. An open on its way is given up (its device
    // closed once it opens) and whoever waited for it is forgotten.
    static void install(std::shared_ptr<SoundEngine> engine);
    static std::shared_ptr<SoundEngine> createDefault();
    // What opens the engine from now on (called on the opening thread); empty gives
    // createDefault(). Tests put in one whose open never returns.
    static void setFactory(Factory factory);
    // Opening the speakers can take tens of milliseconds (more with no sound card), so the
    // launch starts the open early: `opened` runs on the main queue once shared() is ready
    // (the silent engine past the time limit), or at once when an engine is already there.
    // A shared() asked for meanwhile waits for that open, within the same limit, instead of
    // opening a second device.
    static void openInBackground(Completion opened);

    SoundEngine();
    virtual ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // --- Effects ---
    virtual void preloadEffect(const std::string& file) = 0;
    // Plays a file (loaded now when it was not preloaded); pan runs from -1 (left) to 1.
    virtual PlayId playEffect(const std::string& file, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(PlayId id) = 0;
    virtual void pauseEffect(PlayId id) = 0;
    virtual void resumeEffect(PlayId id) = 0;
    // A source for the file, not yet playing (nullptr when the file cannot be played).
    virtual SoundSourcePtr soundSourceForFile(const std::string& file) = 0;
    // A source for the file, set looping and started.
    SoundSourcePtr playLooped(const std::string& file);

    // The master effects gain (0 to 1) as the game set it; a fade lowers what is applied
    // for a while but leaves this value alone.
    float effectsGain() const { return configuredGain_; }
    void setEffectsGain(float gain);
    // The gain applied at this moment (below effectsGain() during a fade).
    float appliedEffectsGain() const { return appliedGain_; }

    // Lowers the master effects gain by 0.1 every 0.1 s on the main run loop; when the next
    // step would reach 0 it stops the effect, sets the gain back to effectsGain() and runs
    // the completion. Every playing effect fades with it. Overlapping fades each restore
    // the configured gain, never a gain another fade had lowered.
    void fadeAndStopEffect(PlayId id, Completion completion);

    // --- Background music ---
    virtual void preloadMusic(const std::string& file) = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    float musicGain() const { return musicGain_; }
    void setMusicGain(float gain);
    // Called on the main run loop when the track played to its end (not when stopped).
    void setMusicFinishedListener(Completion listener) { musicFinished_ = std::move(listener); }

protected:
    // The backend applies the master effects gain / the music gain.
    virtual void applyEffectsGain(float gain) = 0;
    virtual void applyMusicGain(float gain) = 0;
    // Backends call this (from any thread) when the track ended on its own; the listener
    // runs on the main run loop, and not at all once the engine is gone.
    void postMusicFinished();

private:
    void applyFadeGain(float gain);
    float configuredGain_ = 1;
    float appliedGain_ = 1;
    float musicGain_ = 1;
    Completion musicFinished_;
    std::shared_ptr<SoundEngine*> alive_;
};

}  // namespace velmora::platform
