// The per-frame callback: a driver calls refresh() with the seconds since its previous
// frame, only while the application is active.
#pragma once

namespace velmora {

class DisplayLinkProtocol {
public:
    virtual ~DisplayLinkProtocol() = default;
    virtual void refresh(double seconds) = 0;
};

}  // namespace velmora
