// The engine used when no sound device can be opened: every call succeeds and nothing is
// heard. Plays still get ids and the gains are kept, so callers behave as with speakers.
#pragma once
#include "platform/audio/SoundEngine.h"

namespace velmora::platform {

class SilentSoundEngine : public SoundEngine {
public:
    void preloadEffect(const std::string&) override {}
    PlayId playEffect(const std::string& file, float pitch, float pan, float gain) override;
    void stopEffect(PlayId) override {}
    void pauseEffect(PlayId) override {}
    void resumeEffect(PlayId) override {}
    SoundSourcePtr soundSourceForFile(const std::string& file) override;

    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }

protected:
    void applyEffectsGain(float) override {}
    void applyMusicGain(float) override {}

private:
    PlayId lastId_ = 0;
};

}  // namespace velmora::platform
