// An engine for tests: records every call in order and keeps the state a real engine
// would report (which effects and which track are playing), without any sound. The end
// of the music track is simulated with finishMusic().
#pragma once
#include <map>
#include <vector>

#include "platform/audio/SoundEngine.h"

namespace velmora::platform {

class RecordingSoundEngine : public SoundEngine {
public:
    struct Call {
        std::string name{};  // the operation: "playEffect", "stopMusic", "source.play", ...
        std::string file{};
        PlayId id = 0;
        float pitch = 0;
        float pan = 0;
        float gain = 0;
        bool loop = false;
    };

    RecordingSoundEngine();

    const std::vector<Call>& calls() const { return log_->calls; }
    std::vector<Call> callsNamed(const std::string& name) const;
    size_t count(const std::string& name) const;
    void clearCalls() { log_->calls.clear(); }

    bool isEffectPlaying(PlayId id) const;
    const std::string& musicFile() const { return musicFile_; }
    bool musicLoops() const { return musicLoop_; }
    // The track plays to its end: a looping track starts over, any other stops and the
    // finished listener is called on the main run loop.
    void finishMusic();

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
    bool isMusicPlaying() const override { return musicState_ == Music::Playing; }

protected:
    void applyEffectsGain(float gain) override;
    void applyMusicGain(float gain) override;

private:
    struct Log {
        std::vector<Call> calls;
        void add(Call call) { calls.push_back(std::move(call)); }
    };
    enum class Music { None, Playing, Paused };
    std::shared_ptr<Log> log_;
    std::map<PlayId, bool> effects_;  // playing effects: id -> paused
    PlayId lastId_ = 0;
    std::string musicFile_;
    bool musicLoop_ = false;
    Music musicState_ = Music::None;
    friend class RecordingSource;
};

}  // namespace velmora::platform
