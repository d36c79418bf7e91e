// Told when a move animation of GfxHelper starts and when it stops (finished or cut off),
// the moment a caller sets the view's own values, since ended layer animations are removed.
#pragma once

namespace velmora {

class GfxAnimationDelegate {
public:
    virtual ~GfxAnimationDelegate() = default;
    virtual void animationDidStart() {}
    virtual void animationDidStop(bool /*finished*/) {}
};

}  // namespace velmora
