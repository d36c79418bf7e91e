// A drawing backend for whole frames: the window backend draws to the screen or to an
// off-screen surface; the headless one draws nothing but counts what it was asked to draw.
#pragma once
#include "platform/ui/DrawContext.h"

namespace velmora::platform::ui {

class Renderer {
public:
    virtual ~Renderer() = default;
    // Starts a frame of the given size in points; the context is valid until endFrame().
    virtual DrawContext& beginFrame(Size logicalSize) = 0;
    virtual void endFrame() = 0;
};

}  // namespace velmora::platform::ui
