// The SDL window, its renderer and the frame loop.
#include "platform/ui/sdl/SdlApplication.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/display/Screen.h"
#include "platform/log/Log.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "platform/ui/sdl/SdlDrawContext.h"

namespace velmora::platform::ui {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kWheelPoints = 40;  // content scrolled per wheel notch
constexpr int kMouseTouch = 1;

// Draws window frames: letterboxed to the window's pixel size.
class WindowRenderer : public Renderer {
public:
    explicit WindowRenderer(SDL_Renderer* renderer) : renderer_(renderer), context_(renderer) {}
    DrawContext& beginFrame(Size logicalSize) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        scale_ = std::min(w / std::max(1.0, logicalSize.width), h / std::max(1.0, logicalSize.height));
        offset_ = {(w - logicalSize.width * scale_) / 2, (h - logicalSize.height * scale_) / 2};
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        context_.beginFrame(scale_, offset_);
        return context_;
    }
    void endFrame() override {
        context_.endFrame();
        SDL_RenderPresent(renderer_);
    }
    double scale() const { return scale_; }
    Point offset() const { return offset_; }

private:
    SDL_Renderer* renderer_;
    SdlDrawContext context_;
    double scale_ = 1;
    Point offset_{};
};

}  // namespace

struct SdlApplication::Impl {
    Options options;
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<WindowRenderer> renderer;
    std::shared_ptr<Window> window;
    bool quit = false;
    bool mouseDown = false;
    Point mouse{};
    int frames = 0;

    ~Impl() {
        window.reset();
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (sdlWindow) SDL_DestroyWindow(sdlWindow);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

SdlApplication::SdlApplication() : SdlApplication(Options{}) {}

SdlApplication::SdlApplication(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    Size logical = impl_->options.logicalSize;
    if (logical.width <= 0 || logical.height <= 0) logical = Screen::mainSize();
    Screen::setMainSize(logical);
    SdlBackend::install();
    if (RunLoop::main().mode() != RunLoop::Mode::Real) RunLoop::resetMain(RunLoop::Mode::Real);
    impl_->window = std::make_shared<Window>(logical);

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logLine("No display: %s", SDL_GetError());
        return;
    }
    double scale = impl_->options.scale;
    if (scale <= 0) {
        SDL_Rect usable{0, 0, 1280, 800};
        SDL_GetDisplayUsableBounds(0, &usable);
        scale = std::max(0.5, std::min(usable.w * 0.9 / logical.width, usable.h * 0.9 / logical.height));
    }
    impl_->sdlWindow = SDL_CreateWindow(impl_->options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        static_cast<int>(std::lround(logical.width * scale)),
                                        static_cast<int>(std::lround(logical.height * scale)),
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->sdlWindow) {
        logLine("No window: %s", SDL_GetError());
        return;
    }
    const Uint32 flags = impl_->options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    impl_->sdlRenderer = SDL_CreateRenderer(impl_->sdlWindow, -1, flags);
    if (!impl_->sdlRenderer) impl_->sdlRenderer = SDL_CreateRenderer(impl_->sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->sdlRenderer) {
        logLine("No renderer: %s", SDL_GetError());
        return;
    }
    impl_->renderer = std::make_unique<WindowRenderer>(impl_->sdlRenderer);
    SDL_StartTextInput();
}

SdlApplication::~SdlApplication() = default;

bool SdlApplication::isOpen() const { return impl_->renderer != nullptr; }

Window& SdlApplication::window() { return *impl_->window; }

void SdlApplication::quit() { impl_->quit = true; }

Point SdlApplication::toLogical(double windowX, double windowY) const {
    if (!impl_->sdlWindow || !impl_->renderer) return {windowX, windowY};
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(impl_->sdlWindow, &winW, &winH);
    SDL_GetRendererOutputSize(impl_->sdlRenderer, &outW, &outH);
    const double px = windowX * outW / std::max(1, winW);
    const double py = windowY * outH / std::max(1, winH);
    const Point offset = impl_->renderer->offset();
    return {(px - offset.x) / impl_->renderer->scale(), (py - offset.y) / impl_->renderer->scale()};
}

bool SdlApplication::frame() {
    if (!isOpen() || impl_->quit) return false;
    auto& loop = RunLoop::main();
    Window& window = *impl_->window;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                impl_->quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                impl_->mouse = toLogical(event.button.x, event.button.y);
                impl_->mouseDown = true;
                window.touchDown(kMouseTouch, impl_->mouse);
                break;
            case SDL_MOUSEMOTION:
                impl_->mouse = toLogical(event.motion.x, event.motion.y);
                if (impl_->mouseDown) window.touchMove(kMouseTouch, impl_->mouse);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT || !impl_->mouseDown) break;
                impl_->mouse = toLogical(event.button.x, event.button.y);
                impl_->mouseDown = false;
                window.touchUp(kMouseTouch, impl_->mouse);
                break;
            case SDL_MOUSEWHEEL: {
                const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
                window.scrollWheel(impl_->mouse, event.wheel.preciseX * kWheelPoints * flip,
                                   -event.wheel.preciseY * kWheelPoints * flip);
                break;
            }
            case SDL_TEXTINPUT:
                window.insertText(event.text.text);
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_BACKSPACE) window.deleteBackward();
                if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) window.returnKey();
                break;
            case SDL_WINDOWEVENT:
                // Losing the focus counts as going to the background, as minimising does.
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    if (impl_->mouseDown) window.touchCancel(kMouseTouch);
                    impl_->mouseDown = false;
                    loop.setApplicationState(ApplicationState::Background);
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                           event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    loop.setApplicationState(ApplicationState::Active);
                }
                break;
            default:
                break;
        }
    }
    const double start = loop.now();
    loop.runUntilIdle();
    window.frameStep(impl_->renderer.get());
    ++impl_->frames;
    if (impl_->options.maxFrames > 0 && impl_->frames >= impl_->options.maxFrames) impl_->quit = true;
    // Without vsync (or when it does not hold the frame), wait out the frame on the run loop
    // so timers due meanwhile still run on time.
    const double left = kFrameSeconds - (loop.now() - start);
    if (left > 0.001) loop.runFor(left);
    return !impl_->quit;
}

int SdlApplication::run() {
    if (!isOpen()) return 1;
    while (frame()) {
    }
    return 0;
}

}  // namespace velmora::platform::ui
