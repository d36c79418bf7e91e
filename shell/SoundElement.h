// A player for one mp3 file of the bundle (name without extension): play restarts it from
// the beginning when it is already playing; pause and stop act only while it plays; once
// the file has played to its end it no longer counts as playing.
#pragma once
#include <string>

#include "platform/audio/SoundSource.h"

namespace velmora {

class SoundElement {
public:
    // initSound: loads "<name>.mp3"; a file that does not load gives an element that plays
    // nothing.
    explicit SoundElement(const std::string& name);

    void play();
    void pause();
    void stop();
    bool isPlaying() const { return playing_ && !reachedEnd(); }
    // The player reached the end of the file.
    void audioPlayerDidFinishPlaying(bool successfully);

private:
    // The sound source sends no end-of-file notice: a source that was heard playing and has
    // gone quiet while this element still plays it has played to its end.
    bool reachedEnd() const { return heard_ && source_ && !source_->isPlaying(); }
    void noticeEnd();
    platform::SoundSourcePtr source_;
    bool playing_ = false;
    bool heard_ = false;
};

}  // namespace velmora
