// The software renderer on an RGBA surface.
#include "platform/ui/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewPainter.h"
#include "platform/ui/sdl/SdlDrawContext.h"

namespace velmora::platform::ui {
namespace {

// Draws nothing; used only when the surface could not be made.
class NullContext : public DrawContext {
public:
    void fillRect(const Rect&, const Colour&) override {}
    void fillRoundedRect(const Rect&, double, const Colour&) override {}
    void strokeRoundedRect(const Rect&, double, double, const Colour&) override {}
    void drawImage(const Image&, const Rect&, const Rect*) override {}
    void drawText(std::string_view, const Font&, const Colour&, Point) override {}
    void strokeArc(Point, double, double, double, double, const Colour&, bool) override {}
    void fillPie(Point, double, double, double, const Colour&) override {}
};

}  // namespace

struct OffscreenRenderer::Impl {
    double scale = 1;
    Colour clear{0, 0, 0, 1};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawContext> context;
    // Stands in when no surface could be made, so a frame never fails outright.
    std::unique_ptr<NullContext> none;

    void release() {
        context.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }
    bool make(int w, int h) {
        release();
        // The layout of a desktop window's surface, for which SDL has its fast blending
        // and copying paths (other layouts take per-pixel generic ones).
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            logError("Off-screen drawing unavailable: %s", SDL_GetError());
            release();
            return false;
        }
        context = std::make_unique<SdlDrawContext>(renderer);
        return true;
    }
};

OffscreenRenderer::OffscreenRenderer(double scale) : impl_(std::make_unique<Impl>()) {
    impl_->scale = scale > 0 ? scale : 1;
    impl_->none = std::make_unique<NullContext>();
}

OffscreenRenderer::~OffscreenRenderer() {
    impl_->release();
}

double OffscreenRenderer::scale() const {
    return impl_->scale;
}

void OffscreenRenderer::setClearColour(const Colour& colour) {
    impl_->clear = colour;
}

DrawContext& OffscreenRenderer::beginFrame(Size logicalSize) {
    const int w = std::max(1, static_cast<int>(std::lround(logicalSize.width * impl_->scale)));
    const int h = std::max(1, static_cast<int>(std::lround(logicalSize.height * impl_->scale)));
    if (!impl_->surface || impl_->surface->w != w || impl_->surface->h != h) {
        if (!impl_->make(w, h)) return *impl_->none;
    }
    const Colour& c = impl_->clear;
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl_->renderer, static_cast<Uint8>(std::lround(c.red * 255)),
                           static_cast<Uint8>(std::lround(c.green * 255)),
                           static_cast<Uint8>(std::lround(c.blue * 255)),
                           static_cast<Uint8>(std::lround(c.alpha * 255)));
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    SDL_RenderClear(impl_->renderer);
    impl_->context->beginFrame(impl_->scale, {0, 0});
    return *impl_->context;
}

void OffscreenRenderer::endFrame() {
    if (!impl_->renderer) return;
    impl_->context->endFrame();
    SDL_RenderFlush(impl_->renderer);
}

int OffscreenRenderer::pixelWidth() const {
    return impl_->surface ? impl_->surface->w : 0;
}

int OffscreenRenderer::pixelHeight() const {
    return impl_->surface ? impl_->surface->h : 0;
}

OffscreenRenderer::Pixel OffscreenRenderer::pixelAt(int x, int y) const {
    const SDL_Surface* s = impl_->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    const auto* pixel = reinterpret_cast<const uint32_t*>(row) + x;
    Pixel p;
    SDL_GetRGBA(*pixel, s->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

OffscreenRenderer::Pixel OffscreenRenderer::pixelAtPoint(Point p) const {
    return pixelAt(static_cast<int>(std::floor(p.x * impl_->scale)),
                   static_cast<int>(std::floor(p.y * impl_->scale)));
}

bool OffscreenRenderer::savePng(const std::filesystem::path& file) const {
    if (!impl_->surface) return false;
    if (IMG_SavePNG(impl_->surface, file.c_str()) != 0) {
        logWarning("Screenshot not written: %s", file.c_str());
        return false;
    }
    return true;
}

bool OffscreenRenderer::renderToPng(View& root, const std::filesystem::path& file) {
    root.layoutIfNeeded();
    DrawContext& context = beginFrame(root.bounds().size);
    ViewPainter::paintContent(root, context);
    endFrame();
    return savePng(file);
}

}  // namespace velmora::platform::ui
