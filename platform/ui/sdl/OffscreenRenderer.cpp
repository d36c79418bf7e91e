// The software renderer on an RGBA surface.
#include "platform/ui/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <vector>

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

// Holds either a surface or a hidden window with its texture, never both, plus the renderer and
// context that draw into it. `renderer` is the test for whether there is something to draw in:
// after release() or a failed make() it is null, and the public methods check it.
struct OffscreenRenderer::Impl {
    double scale = 1;
    Backend backend = Backend::Software;
    Colour clear{0, 0, 0, 1};
    int width = 0, height = 0;
    // The software renderer draws straight into `surface`; a window's renderer into `frame`,
    // read back into `pixels` when first asked for after a frame.
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Texture* frame = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<Uint32> pixels;
    bool pixelsRead = false;
    bool videoStarted = false;
    std::unique_ptr<SdlDrawContext> context;
    // Stands in when no surface could be made, so a frame never fails outright.
    std::unique_ptr<NullContext> none;

    // The order matters: the context uses the renderer, a texture belongs to its renderer, and the
    // renderer draws into the surface or window, so each goes before what it depends on. Clearing
    // the pointers allows repeated calls.
    void release() {
        context.reset();
        if (frame) SDL_DestroyTexture(frame);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        frame = nullptr;
        renderer = nullptr;
        surface = nullptr;
        window = nullptr;
        width = height = 0;
    }
    bool makeSoftware(int w, int h) {
        // The layout of a desktop window's surface, for which SDL has its fast blending
        // and copying paths (other layouts take per-pixel generic ones).
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // If only the renderer fails, the surface stays behind and make() frees it.
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        return renderer != nullptr;
    }
    bool makeInWindow(int w, int h) {
        // The video subsystem is started once and kept across size changes, which matches the
        // single SDL_QuitSubSystem in the destructor.
        if (!videoStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        videoStarted = true;
        window =
            SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, 0);
        if (renderer)
            frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (frame) return true;
        // Frees whatever part was made, so the software path starts from nothing.
        release();
        return false;
    }
    // Replaces everything for a new pixel size. When a window cannot be had, the backend is
    // switched for good, so later size changes go straight to the software renderer and do not try
    // the window again.
    bool make(int w, int h) {
        release();
        if (backend == Backend::WindowDefault && !makeInWindow(w, h)) {
            logWarning("No window to draw in (%s): drawing with the software renderer", SDL_GetError());
            backend = Backend::Software;
        }
        if (backend == Backend::Software && !makeSoftware(w, h)) {
            logError("Off-screen drawing unavailable: %s", SDL_GetError());
            release();
            return false;
        }
        width = w;
        height = h;
        context = std::make_unique<SdlDrawContext>(renderer);
        return true;
    }
    ~Impl() {
        release();
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

OffscreenRenderer::OffscreenRenderer(double scale, Backend backend) : impl_(std::make_unique<Impl>()) {
    // Zero, negative and NaN scales all fail the comparison and become 1.
    impl_->scale = scale > 0 ? scale : 1;
    impl_->backend = backend;
    impl_->none = std::make_unique<NullContext>();
}

OffscreenRenderer::~OffscreenRenderer() = default;

double OffscreenRenderer::scale() const {
    return impl_->scale;
}

// Empty before the first frame, because the renderer is only made in beginFrame.
std::string OffscreenRenderer::rendererName() const {
    SDL_RendererInfo info{};
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return {};
    return info.name;
}

void OffscreenRenderer::setClearColour(const Colour& colour) {
    impl_->clear = colour;
}

// Converts points to pixels and rebuilds the target only when that size changes. 375 x 667 at
// scale 2 gives 750 x 1334; at scale 1.5 the halves round up to 563 x 1001. An empty size still
// gets one pixel, as SDL cannot make a target without area.
DrawContext& OffscreenRenderer::beginFrame(Size logicalSize) {
    const int w = std::max(1, static_cast<int>(std::lround(logicalSize.width * impl_->scale)));
    const int h = std::max(1, static_cast<int>(std::lround(logicalSize.height * impl_->scale)));
    if (!impl_->renderer || impl_->width != w || impl_->height != h) {
        // The caller can paint into the empty context and call endFrame as usual; endFrame returns
        // at once because there is no renderer.
        if (!impl_->make(w, h)) return *impl_->none;
    }
    if (impl_->frame) SDL_SetRenderTarget(impl_->renderer, impl_->frame);
    impl_->pixelsRead = false;
    const Colour& c = impl_->clear;
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
    // Components run from 0 to 1 and are rounded to bytes: 0.5 * 255 is 127.5 and becomes 128.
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
    // SDL may queue drawing commands. pixelAt reads the surface's memory directly, so the queue
    // has to be carried out first.
    SDL_RenderFlush(impl_->renderer);
    // A GPU renderer draws behind the program's back: reading a pixel waits for the frame.
    if (impl_->frame) {
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(impl_->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
}

int OffscreenRenderer::pixelWidth() const {
    return impl_->width;
}

int OffscreenRenderer::pixelHeight() const {
    return impl_->height;
}

// Positions outside the frame, or a call before there is one, give a default Pixel. A software
// frame is read from the surface on each call, a window's frame from one cached copy.
OffscreenRenderer::Pixel OffscreenRenderer::pixelAt(int x, int y) const {
    if (!impl_->renderer || x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return {};
    Uint32 value = 0;
    const SDL_PixelFormat* format = nullptr;
    if (const SDL_Surface* s = impl_->surface) {
        // Rows are pitch bytes apart, which can be more than width * 4, so the row is found in
        // bytes and only then indexed in pixels.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        value = reinterpret_cast<const uint32_t*>(row)[x];
        format = s->format;
    } else {
        if (!impl_->pixelsRead) {
            impl_->pixels.resize(static_cast<size_t>(impl_->width) * static_cast<size_t>(impl_->height));
            // Reads the whole current target, which beginFrame set to `frame`. Later calls use
            // this copy until the next beginFrame marks it stale.
            SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, impl_->pixels.data(),
                                 impl_->width * 4);
            impl_->pixelsRead = true;
        }
        value =
            impl_
                ->pixels[static_cast<size_t>(y) * static_cast<size_t>(impl_->width) + static_cast<size_t>(x)];
    }
    Pixel p;
    if (format) {
        SDL_GetRGBA(value, format, &p.r, &p.g, &p.b, &p.a);
    } else {
        // The copy is ARGB with 8 bits each, and the casts keep the low byte: 0xFF336699 gives red
        // 0x33, green 0x66, blue 0x99 and alpha 0xFF.
        p = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value),
             static_cast<uint8_t>(value >> 24)};
    }
    return p;
}

OffscreenRenderer::Pixel OffscreenRenderer::pixelAtPoint(Point p) const {
    // Rounds down to the pixel that contains the point: 10.4 at scale 2 is 20.8, so pixel 20. A
    // slightly negative point becomes -1 and is rejected, where a plain cast would give 0.
    return pixelAt(static_cast<int>(std::floor(p.x * impl_->scale)),
                   static_cast<int>(std::floor(p.y * impl_->scale)));
}

uint64_t OffscreenRenderer::picturesMade() const {
    return impl_->context ? impl_->context->picturesMade() : 0;
}

bool OffscreenRenderer::savePng(const std::filesystem::path& file) const {
    if (!impl_->renderer) return false;
    SDL_Surface* surface = impl_->surface;
    SDL_Surface* read = nullptr;
    if (!surface) {
        pixelAt(0, 0);  // reads the frame back
        // This surface borrows the memory of `pixels` without copying it, so the vector must not
        // be resized before the surface is freed below.
        read = SDL_CreateRGBSurfaceWithFormatFrom(impl_->pixels.data(), impl_->width, impl_->height, 32,
                                                  impl_->width * 4, SDL_PIXELFORMAT_ARGB8888);
        surface = read;
    }
    const bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    if (read) SDL_FreeSurface(read);
    if (!saved) logWarning("Screenshot not written: %s", file.c_str());
    return saved;
}

// paintContent leaves out the root's own position, transform and alpha, so the view fills the
// picture from its corner wherever it sits in its superview. The frame stays readable through
// pixelAt afterwards. If no target could be made, the painting has no effect and savePng returns
// false.
bool OffscreenRenderer::renderToPng(View& root, const std::filesystem::path& file) {
    root.layoutIfNeeded();
    DrawContext& context = beginFrame(root.bounds().size);
    ViewPainter::paintContent(root, context);
    endFrame();
    return savePng(file);
}

}  // namespace velmora::platform::ui
