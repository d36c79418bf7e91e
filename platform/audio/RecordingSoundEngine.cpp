// The recording engine: a call log and the state a real engine would report.
#include "platform/audio/RecordingSoundEngine.h"

#include <algorithm>

namespace velmora::platform {

// A source that writes its calls into the engine's log (which it shares, so it may
// outlive the engine).
class RecordingSource : public SoundSource {
public:
    RecordingSource(std::string file, std::shared_ptr<RecordingSoundEngine::Log> log)
        : file_(std::move(file)), log_(std::move(log)) {}
    const std::string& file() const override { return file_; }
    void setLooping(bool looping) override {
        looping_ = looping;
        log_->add({.name = "source.setLooping", .file = file_, .loop = looping});
    }
    bool isLooping() const override { return looping_; }
    void play() override {
        playing_ = true;
        log_->add({.name = "source.play", .file = file_, .loop = looping_});
    }
    void pause() override {
        playing_ = false;
        log_->add({.name = "source.pause", .file = file_});
    }
    void stop() override {
        playing_ = false;
        log_->add({.name = "source.stop", .file = file_});
    }
    bool isPlaying() const override { return playing_; }

private:
    std::string file_;
    std::shared_ptr<RecordingSoundEngine::Log> log_;
    bool looping_ = false;
    bool playing_ = false;
};

RecordingSoundEngine::RecordingSoundEngine() : log_(std::make_shared<Log>()) {}

std::vector<RecordingSoundEngine::Call> RecordingSoundEngine::callsNamed(const std::string& name) const {
    std::vector<Call> out;
    std::copy_if(calls().begin(), calls().end(), std::back_inserter(out),
                 [&](const Call& c) { return c.name == name; });
    return out;
}

size_t RecordingSoundEngine::count(const std::string& name) const {
    return static_cast<size_t>(
        std::count_if(calls().begin(), calls().end(), [&](const Call& c) { return c.name == name; }));
}

bool RecordingSoundEngine::isEffectPlaying(PlayId id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && !it->second;
}

void RecordingSoundEngine::finishMusic() {
    if (musicState_ != Music::Playing) return;
    log_->add({.name = "finishMusic", .file = musicFile_, .loop = musicLoop_});
    if (musicLoop_) return;
    musicState_ = Music::None;
    postMusicFinished();
}

void RecordingSoundEngine::preloadEffect(const std::string& file) {
    log_->add({.name = "preloadEffect", .file = file});
}

SoundEngine::PlayId RecordingSoundEngine::playEffect(const std::string& file, float pitch, float pan,
                                                     float gain) {
    if (++lastId_ == 0) ++lastId_;
    effects_[lastId_] = false;
    log_->add({.name = "playEffect", .file = file, .id = lastId_, .pitch = pitch, .pan = pan, .gain = gain});
    return lastId_;
}

void RecordingSoundEngine::stopEffect(PlayId id) {
    effects_.erase(id);
    log_->add({.name = "stopEffect", .id = id});
}

void RecordingSoundEngine::pauseEffect(PlayId id) {
    if (auto it = effects_.find(id); it != effects_.end()) it->second = true;
    log_->add({.name = "pauseEffect", .id = id});
}

void RecordingSoundEngine::resumeEffect(PlayId id) {
    if (auto it = effects_.find(id); it != effects_.end()) it->second = false;
    log_->add({.name = "resumeEffect", .id = id});
}

SoundSourcePtr RecordingSoundEngine::soundSourceForFile(const std::string& file) {
    log_->add({.name = "soundSourceForFile", .file = file});
    return std::make_shared<RecordingSource>(file, log_);
}

void RecordingSoundEngine::preloadMusic(const std::string& file) {
    log_->add({.name = "preloadMusic", .file = file});
}

void RecordingSoundEngine::playMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicLoop_ = loop;
    musicState_ = Music::Playing;
    log_->add({.name = "playMusic", .file = file, .loop = loop});
}

void RecordingSoundEngine::stopMusic() {
    musicState_ = Music::None;
    log_->add({.name = "stopMusic"});
}

void RecordingSoundEngine::pauseMusic() {
    if (musicState_ == Music::Playing) musicState_ = Music::Paused;
    log_->add({.name = "pauseMusic"});
}

void RecordingSoundEngine::resumeMusic() {
    if (musicState_ == Music::Paused) musicState_ = Music::Playing;
    log_->add({.name = "resumeMusic"});
}

void RecordingSoundEngine::applyEffectsGain(float gain) {
    log_->add({.name = "effectsGain", .gain = gain});
}

void RecordingSoundEngine::applyMusicGain(float gain) {
    log_->add({.name = "musicGain", .gain = gain});
}

}  // namespace velmora::platform
