// A per-frame driver: started and stopped by its owner, calling its target's refresh() with
// the seconds since the previous frame while the application is active. Owners make their
// drivers through a factory, so the app shell can supply its screen-refresh driver and tests
// can use the run loop's virtual time.
#pragma once
#include <functional>
#include <memory>

#include "foundation/DisplayLinkProtocol.h"

namespace velmora {

class DisplayLinkDriver {
public:
    virtual ~DisplayLinkDriver() = default;
    // Begins calling the target; time before the start is not counted.
    virtual void startDisplayLink() = 0;
    virtual void stopDisplayLink() = 0;
};

using DisplayLinkFactory = std::function<std::unique_ptr<DisplayLinkDriver>(DisplayLinkProtocol& target)>;

}  // namespace velmora
