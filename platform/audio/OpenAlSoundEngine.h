// The engine on OpenAL Soft: effects decoded whole (mono, so they can be panned) and kept
// per file, a pool of voices for plays, sources of their own for SoundSource handles, and
// the music track streamed from its file by a service step that also notices its end.
// With speakers a background thread runs the service step every 20 ms; a loopback engine
// (tests) renders into memory and runs it as it renders.
#pragma once
#include <filesystem>
#include <memory>

#include "platform/audio/SoundEngine.h"

namespace velmora::platform {

class OpenAlSoundEngine : public SoundEngine {
public:
    // Keeps OpenAL Soft's own log lines off the terminal unless the user asked for them. It
    // changes the environment, so it is called on the main thread before other threads start
    // (the default device opens on a thread of its own).
    static void quietLibraryLog();
    // The default output device, or nullptr when none opens.
    static std::shared_ptr<OpenAlSoundEngine> openDefaultDevice(std::filesystem::path soundsFolder = {});
    // A device that mixes into memory at 44.1 kHz stereo (nullptr without the extension).
    static std::shared_ptr<OpenAlSoundEngine> openLoopback(std::filesystem::path soundsFolder = {});
    ~OpenAlSoundEngine() override;

    // Loopback only: mixes `frames` stereo frames into `out` (2 * frames samples),
    // servicing the music stream as it goes.
    void renderLoopback(int16_t* out, size_t frames);
    // Refills the music stream and reports its end; see the class comment.
    void service();

    void preloadEffect(const std::string& file) override;
    PlayId playEffect(const std::string& file, float pitch, float pan, float gain) override;
    void stopEffect(PlayId id) override;
    void pauseEffect(PlayId id) override;
    void resumeEffect(PlayId id) override;
    SoundSourcePtr soundSourceForFile(const std::string& file) override;

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    struct Impl;

protected:
    void applyEffectsGain(float gain) override;
    void applyMusicGain(float gain) override;

private:
    explicit OpenAlSoundEngine(std::shared_ptr<Impl> impl);
    std::shared_ptr<Impl> impl_;
};

}  // namespace velmora::platform
