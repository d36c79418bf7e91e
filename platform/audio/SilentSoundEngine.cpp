// The silent engine: ids and sources without sound.
#include "platform/audio/SilentSoundEngine.h"

namespace velmora::platform {
namespace {

// A source that remembers its flags and never sounds.
class SilentSource : public SoundSource {
public:
    explicit SilentSource(std::string file) : file_(std::move(file)) {}
    const std::string& file() const override { return file_; }
    void setLooping(bool looping) override { looping_ = looping; }
    bool isLooping() const override { return looping_; }
    void play() override {}
    void pause() override {}
    void stop() override {}
    bool isPlaying() const override { return false; }

private:
    std::string file_;
    bool looping_ = false;
};

}  // namespace

SoundEngine::PlayId SilentSoundEngine::playEffect(const std::string&, float, float, float) {
    if (++lastId_ == 0) ++lastId_;
    return lastId_;
}

SoundSourcePtr SilentSoundEngine::soundSourceForFile(const std::string& file) {
    return std::make_shared<SilentSource>(file);
}

}  // namespace velmora::platform
