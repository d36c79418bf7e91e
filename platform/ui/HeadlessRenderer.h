// The renderer of headless runs: draws nothing, counts the primitives of the last frame.
#pragma once
#include "platform/ui/Renderer.h"

namespace velmora::platform::ui {

class HeadlessDrawContext : public DrawContext {
public:
    size_t primitives = 0;
    size_t texts = 0;
    size_t images = 0;

    void fillRect(const Rect&, const Colour&) override { ++primitives; }
    void fillRoundedRect(const Rect&, double, const Colour&) override { ++primitives; }
    void strokeRoundedRect(const Rect&, double, double, const Colour&) override { ++primitives; }
    void drawImage(const Image&, const Rect&, const Rect*) override {
        ++primitives;
        ++images;
    }
    void drawText(std::string_view, const Font&, const Colour&, Point) override {
        ++primitives;
        ++texts;
    }
    void strokeArc(Point, double, double, double, double, const Colour&, bool) override { ++primitives; }
    void fillPie(Point, double, double, double, const Colour&) override { ++primitives; }
};

class HeadlessRenderer : public Renderer {
public:
    DrawContext& beginFrame(Size) override {
        context_ = HeadlessDrawContext{};
        return context_;
    }
    void endFrame() override { ++frames_; }
    const HeadlessDrawContext& lastFrame() const { return context_; }
    size_t frames() const { return frames_; }

private:
    HeadlessDrawContext context_;
    size_t frames_ = 0;
};

}  // namespace velmora::platform::ui
