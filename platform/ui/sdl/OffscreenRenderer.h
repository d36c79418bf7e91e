// Draws frames into memory with SDL's software renderer: for screenshots (saved as PNG),
// tests that look at pixels and benchmarks. No display is needed. `scale` is pixels per
// point (2 for a sharp screenshot).
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/graphics/Colour.h"
#include "platform/ui/Renderer.h"

namespace velmora::platform::ui {

class View;

class OffscreenRenderer : public Renderer {
public:
    explicit OffscreenRenderer(double scale = 1);
    ~OffscreenRenderer() override;

    // The surface is made (again) when the frame size changes, and cleared each frame.
    DrawContext& beginFrame(Size logicalSize) override;
    void endFrame() override;
    void setClearColour(const Colour& colour);
    double scale() const;

    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };
    int pixelWidth() const;
    int pixelHeight() const;
    // The pixel at device coordinates, or at a point of the frame; transparent outside.
    Pixel pixelAt(int x, int y) const;
    Pixel pixelAtPoint(Point p) const;
    bool savePng(const std::filesystem::path& file) const;

    // Lays out and draws a view tree's root (a window, or any view at its own size) and
    // saves the frame; false when the frame could not be drawn or written.
    bool renderToPng(View& root, const std::filesystem::path& file);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::platform::ui
