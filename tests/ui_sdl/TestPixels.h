// The plain pixel values the off-screen drawing tests compare against, and helpers to compare
// whole frames.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/ViewPainter.h"
#include "platform/ui/sdl/OffscreenRenderer.h"

namespace velmora::platform::ui {

inline constexpr OffscreenRenderer::Pixel kWhite{255, 255, 255, 255};
inline constexpr OffscreenRenderer::Pixel kRed{255, 0, 0, 255};
inline constexpr OffscreenRenderer::Pixel kGreen{0, 255, 0, 255};
inline constexpr OffscreenRenderer::Pixel kBlue{0, 0, 255, 255};

// Lays out and draws `root` at its own size, and reads back every pixel.
inline std::vector<OffscreenRenderer::Pixel> drawnPixels(OffscreenRenderer& renderer, View& root) {
    root.layoutIfNeeded();
    ViewPainter::paintContent(root, renderer.beginFrame(root.bounds().size));
    renderer.endFrame();
    std::vector<OffscreenRenderer::Pixel> pixels;
    for (int y = 0; y < renderer.pixelHeight(); ++y)
        for (int x = 0; x < renderer.pixelWidth(); ++x) pixels.push_back(renderer.pixelAt(x, y));
    return pixels;
}

// The largest difference of any colour channel of any pixel (a frame's alpha never shows).
inline int largestDifference(const std::vector<OffscreenRenderer::Pixel>& a,
                             const std::vector<OffscreenRenderer::Pixel>& b) {
    int largest = a.size() == b.size() ? 0 : 255;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        for (const int d : {a[i].r - b[i].r, a[i].g - b[i].g, a[i].b - b[i].b})
            largest = std::max(largest, std::abs(d));
    return largest;
}

// Every view of a tree kept as a picture is drawn directly for the life of the object.
class PicturesOff {
public:
    explicit PicturesOff(View& root) {
        collect(root);
        for (View* view : kept_) view->setShouldRasterize(false);
    }
    ~PicturesOff() {
        for (View* view : kept_) view->setShouldRasterize(true);
    }
    PicturesOff(const PicturesOff&) = delete;
    PicturesOff& operator=(const PicturesOff&) = delete;

private:
    void collect(View& view) {
        if (view.shouldRasterize()) kept_.push_back(&view);
        for (const auto& child : view.subviews()) collect(*child);
    }
    std::vector<View*> kept_;
};

// Whether a window renderer other than the software one can be had here (SDL's off-screen video
// driver gives OpenGL without a display where Mesa is installed). Not in sanitizer builds: the
// GL driver leaves allocations behind at exit, which LeakSanitizer reports as leaks of the test.
inline bool windowRendererAvailable() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    OffscreenRenderer probe(1, OffscreenRenderer::Backend::WindowDefault);
    probe.beginFrame({8, 8});
    probe.endFrame();
    return probe.rendererName() != "software";
#endif
}

// How far a tree drawn with its pictures is from the same tree drawn directly, each in a
// renderer of its own at `scale`.
inline int differenceFromDirect(View& root, double scale,
                                OffscreenRenderer::Backend backend = OffscreenRenderer::Backend::Software) {
    OffscreenRenderer kept(scale, backend), direct(scale, backend);
    const auto withPictures = drawnPixels(kept, root);
    const PicturesOff off(root);
    return largestDifference(withPictures, drawnPixels(direct, root));
}

}  // namespace velmora::platform::ui
