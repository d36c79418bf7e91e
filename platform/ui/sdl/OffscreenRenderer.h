// Draws frames into memory: for screenshots (saved as PNG), tests that look at pixels and
// benchmarks. With SDL's software renderer by default, which needs no display; or with the
// renderer SDL picks for a window (OpenGL where there is one), in a hidden window, to measure
// what players get. `scale` is pixels per point (2 for a sharp screenshot).
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/graphics/Colour.h"
#include "platform/ui/Renderer.h"

namespace velmora::platform::ui {

class View;

class OffscreenRenderer : public Renderer {
public:
    enum class Backend {
        Software,
        // SDL's own pick for a hidden window; the software renderer when no window opens.
        WindowDefault,
    };
    explicit OffscreenRenderer(double scale = 1, Backend backend = Backend::Software);
    ~OffscreenRenderer() override;

    // The frame is made (again) when its size changes, and cleared each frame. A frame ends
    // once the renderer has drawn it.
    DrawContext& beginFrame(Size logicalSize) override;
    void endFrame() override;
    void setClearColour(const Colour& colour);
    double scale() const;
    // The name of the SDL renderer drawing ("software", "opengl", ...); empty before the first
    // frame.
    std::string rendererName() const;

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
    // How many pictures of views (View::shouldRasterize) the drawing has made so far.
    uint64_t picturesMade() const;

    // Lays out and draws a view tree's root (a window, or any view at its own size) and
    // saves the frame; false when the frame could not be drawn or written.
    bool renderToPng(View& root, const std::filesystem::path& file);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::platform::ui
