// A handle on one sound file that can be set looping or not, played and stopped. The
// engine that gave it keeps it playing; dropping the last handle stops it.
#pragma once
#include <memory>
#include <string>

namespace velmora::platform {

class SoundSource {
public:
    virtual ~SoundSource() = default;
    virtual const std::string& file() const = 0;
    virtual void setLooping(bool looping) = 0;
    virtual bool isLooping() const = 0;
    // Plays from the start, or on from where pause() left it.
    virtual void play() = 0;
    virtual void pause() = 0;
    // Stops and rewinds.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

using SoundSourcePtr = std::shared_ptr<SoundSource>;

}  // namespace velmora::platform
