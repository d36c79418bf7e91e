// One bundle mp3 on a sound source of the shared engine.
#include "shell/SoundElement.h"

#include "platform/audio/SoundEngine.h"
#include "platform/log/Log.h"

namespace velmora {

SoundElement::SoundElement(const std::string& name)
    : source_(platform::SoundEngine::shared().soundSourceForFile(name + ".mp3")) {
    if (source_) source_->setLooping(false);
}

void SoundElement::noticeEnd() {
    if (playing_ && reachedEnd()) audioPlayerDidFinishPlaying(true);
}

void SoundElement::play() {
    noticeEnd();
    if (playing_) {
        platform::logLine("restart");
        if (source_) {
            source_->stop();  // stopping rewinds to the start
            source_->play();
        }
    } else {
        platform::logLine("play");
        if (source_) source_->play();
        playing_ = true;
    }
    heard_ = source_ && source_->isPlaying();
}

void SoundElement::pause() {
    noticeEnd();
    if (!playing_) return;
    platform::logLine("pause");
    if (source_) source_->pause();
    playing_ = false;
}

void SoundElement::stop() {
    noticeEnd();
    if (!playing_) return;
    platform::logLine("stop");
    if (source_) source_->stop();
    playing_ = false;
}

void SoundElement::audioPlayerDidFinishPlaying(bool) {
    playing_ = false;
    heard_ = false;
}

}  // namespace velmora
