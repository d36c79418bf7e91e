// What drives a fight loop frame by frame: started when the fight clock runs, stopped at
// every round end, knockdown and the end of a bout. The fight screen backs it with its
// display link; headless runs use RunLoopFrameDriver. A driver refers to its target weakly,
// so a session that has gone is never called.
#pragma once
#include <memory>

#include "foundation/DisplayLinkProtocol.h"

namespace velmora {

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Starts calling target->refresh(seconds since the previous frame); the first frame counts
    // from now. Starting a running driver does nothing.
    virtual void start(std::weak_ptr<DisplayLinkProtocol> target) = 0;
    // Stops calling; stopping a stopped driver does nothing.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

}  // namespace velmora
