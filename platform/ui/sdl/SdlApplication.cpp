// The SDL window, its renderer and the frame loop.
#include "platform/ui/sdl/SdlApplication.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <string>

#include "platform/display/Screen.h"
#include "platform/process/QuitSignals.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/FrameLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "platform/ui/sdl/SdlDrawContext.h"
#include "platform/ui/sdl/SdlMessageBox.h"

namespace velmora::platform::ui {
namespace {

constexpr double kWheelPoints = 40;  // content scrolled per wheel notch
constexpr int kMouseTouch = 1;

bool softwareRendererAsked() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

// Left to itself, SDL hands a software renderer's finished frame to the window through an
// OpenGL texture. Without a GPU that is a second software pass over every pixel of every
// frame (it more than doubled the cost of a redraw); the window's own framebuffer takes the
// frame as it is.
void presentSoftwareFramesDirectly() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool environmentHas(const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
}

// The display servers of the session, in SDL's own order of preference. Left to itself SDL
// tries every driver it has and ends on its off-screen one when no display answers, and the
// game would then run on where nobody sees it; asking for only the session's servers also
// keeps Wayland's client library from printing its complaints when there is no Wayland.
std::string sessionVideoDrivers() {
    std::string drivers;
    if (environmentHas("DISPLAY")) drivers = "x11";
    if (environmentHas("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

// Opens SDL's video as asked by SDL_VIDEODRIVER (tests and tools name the off-screen or
// dummy driver there), else on the session's display; the reason when it cannot.
std::optional<std::string> openVideo() {
    // The application handles the quit signals itself (QuitSignals), all three alike.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return std::nullopt;
        return std::string(SDL_GetError());
    }
    const std::string drivers = sessionVideoDrivers();
    if (drivers.empty()) return std::string("neither DISPLAY nor WAYLAND_DISPLAY is set");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    const bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    std::optional<std::string> failure;
    if (!opened) failure = "no display server answered: " + std::string(SDL_GetError());
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return failure;
}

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
    void renderTargetsLost() { context_.renderTargetsLost(); }

private:
    SDL_Renderer* renderer_;
    SdlDrawContext context_;
    double scale_ = 1;
    Point offset_{};
};

}  // namespace

struct SdlApplication::Impl : FrameLoop::Host {
    SdlApplication* owner = nullptr;
    Options options;
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<WindowRenderer> renderer;
    std::shared_ptr<Window> window;
    std::string failure;  // why the window is not open
    std::unique_ptr<QuitSignals> quitSignals;
    std::atomic<bool> quitSignalled{false};  // set by the signals' thread
    bool quit = false;
    bool mouseDown = false;
    Point mouse{};
    int frames = 0;
    Uint32 wakeEvent = 0;
    std::unique_ptr<FrameLoop> frameLoop;

    void waitForInput(double seconds) override;
    bool handleInput() override;
    void wake() override;
    // Hands one event to the window; true when it was input that may change what is shown.
    bool handle(const SDL_Event& event);
    bool handleWindowEvent(uint8_t kind);
    // Nothing is drawn while the window is minimised or hidden (see FrameLoop).
    void followVisibility(uint8_t kind);

    ~Impl() override {
        quitSignals.reset();
        frameLoop.reset();
        window.reset();
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (sdlWindow) SDL_DestroyWindow(sdlWindow);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

SdlApplication::SdlApplication() : SdlApplication(Options{}) {}

SdlApplication::SdlApplication(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
    impl_->options = std::move(options);
    // Being told to end (a logout, Ctrl+C, the terminal closed) is closing the window: the
    // frame loop ends and the caller runs its close. The pushed event wakes a sleeping loop;
    // the flag also covers a signal that comes before SDL's event queue exists.
    impl_->quitSignals = std::make_unique<QuitSignals>([impl = impl_.get()](int) {
        impl->quitSignalled = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    Size logical = impl_->options.logicalSize;
    if (logical.width <= 0 || logical.height <= 0) logical = Screen::mainSize();
    Screen::setMainSize(logical);
    // Installed already by a launch that decodes pictures while the window opens: installing
    // again would drop them.
    if (!SdlBackend::isInstalled()) SdlBackend::install();
    if (RunLoop::main().mode() != RunLoop::Mode::Real) RunLoop::resetMain(RunLoop::Mode::Real);
    impl_->window = std::make_shared<Window>(logical);

    if (auto failure = openVideo()) {
        impl_->failure = std::move(*failure);
        return;
    }
    double scale = impl_->options.scale;
    if (scale <= 0) {
        SDL_Rect usable{0, 0, 1280, 800};
        SDL_GetDisplayUsableBounds(0, &usable);
        scale = std::max(0.5, std::min(usable.w * 0.9 / logical.width, usable.h * 0.9 / logical.height));
    }
    impl_->sdlWindow =
        SDL_CreateWindow(impl_->options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(std::lround(logical.width * scale)),
                         static_cast<int>(std::lround(logical.height * scale)),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->sdlWindow) {
        impl_->failure = std::string("no window could be opened (") + SDL_GetError() + ")";
        return;
    }
    const Uint32 flags = impl_->options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (softwareRendererAsked()) presentSoftwareFramesDirectly();
    impl_->sdlRenderer = SDL_CreateRenderer(impl_->sdlWindow, -1, flags);
    if (!impl_->sdlRenderer) {
        presentSoftwareFramesDirectly();
        impl_->sdlRenderer = SDL_CreateRenderer(impl_->sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl_->sdlRenderer) {
        impl_->failure = std::string("the window cannot be drawn in (") + SDL_GetError() + ")";
        return;
    }
    impl_->renderer = std::make_unique<WindowRenderer>(impl_->sdlRenderer);
    // The window opens black rather than with whatever its memory held; this first present
    // also sets up the window's framebuffer, which the game's first frame would pay for.
    SDL_SetRenderDrawColor(impl_->sdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->sdlRenderer);
    SDL_RenderPresent(impl_->sdlRenderer);
    impl_->wakeEvent = SDL_RegisterEvents(1);
    impl_->frameLoop =
        std::make_unique<FrameLoop>(*impl_->window, impl_->renderer.get(), *impl_, RunLoop::main());
    // A smoke test's frames must come, whether or not anything changes.
    if (impl_->options.maxFrames > 0) impl_->frameLoop->setLongestSleep(FrameLoop::kFrameSeconds);
    SDL_StartTextInput();
}

SdlApplication::~SdlApplication() = default;

bool SdlApplication::isOpen() const {
    return impl_->renderer != nullptr;
}

const std::string& SdlApplication::whyNotOpen() const {
    return impl_->failure;
}

Window& SdlApplication::window() {
    return *impl_->window;
}

void SdlApplication::quit() {
    impl_->quit = true;
}

void SdlApplication::showErrorBox(const std::string& title, const std::string& message) {
    SdlMessageBox::show(title, message, SdlMessageBox::Kind::Error, impl_->sdlWindow);
}

bool SdlApplication::quitBySignal() const {
    return impl_->quitSignalled;
}

void SdlApplication::resume() {
    impl_->quit = false;
}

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
    if (impl_->quitSignalled) impl_->quit = true;
    if (!isOpen() || impl_->quit) return false;
    impl_->frameLoop->turn();
    ++impl_->frames;
    if (impl_->options.maxFrames > 0 && impl_->frames >= impl_->options.maxFrames) impl_->quit = true;
    return !impl_->quit;
}

uint64_t SdlApplication::framesDrawn() const {
    return impl_->frameLoop ? impl_->frameLoop->framesDrawn() : 0;
}

double SdlApplication::lastTurnWorkSeconds() const {
    return impl_->frameLoop ? impl_->frameLoop->lastTurnWorkSeconds() : 0;
}

std::string SdlApplication::rendererName() const {
    SDL_RendererInfo info{};
    if (!impl_->sdlRenderer || SDL_GetRendererInfo(impl_->sdlRenderer, &info) != 0 || !info.name) return {};
    return info.name;
}

void SdlApplication::Impl::waitForInput(double seconds) {
    if (seconds <= 0) return;
    // Without an event to fill, SDL leaves what came in the queue for handleInput().
    if (seconds == FrameLoop::kForever) {
        SDL_WaitEvent(nullptr);
    } else {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
    }
}

bool SdlApplication::Impl::handleInput() {
    SDL_Event event;
    bool input = false;
    while (SDL_PollEvent(&event)) input = handle(event) || input;
    return input;
}

void SdlApplication::Impl::wake() {
    SDL_Event event{};
    event.type = wakeEvent;
    SDL_PushEvent(&event);
}

bool SdlApplication::Impl::handle(const SDL_Event& event) {
    Window& w = *window;
    switch (event.type) {
        case SDL_QUIT:
            quit = true;
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            mouse = owner->toLogical(event.button.x, event.button.y);
            mouseDown = true;
            w.touchDown(kMouseTouch, mouse);
            return true;
        case SDL_MOUSEMOTION:
            mouse = owner->toLogical(event.motion.x, event.motion.y);
            if (!mouseDown) return false;  // hovering changes nothing shown
            w.touchMove(kMouseTouch, mouse);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown) return false;
            mouse = owner->toLogical(event.button.x, event.button.y);
            mouseDown = false;
            w.touchUp(kMouseTouch, mouse);
            return true;
        case SDL_MOUSEWHEEL: {
            const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            w.scrollWheel(mouse, event.wheel.preciseX * kWheelPoints * flip,
                          -event.wheel.preciseY * kWheelPoints * flip);
            return true;
        }
        case SDL_TEXTINPUT:
            w.insertText(event.text.text);
            return true;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_BACKSPACE) w.deleteBackward();
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) w.returnKey();
            return true;
        case SDL_WINDOWEVENT:
            return handleWindowEvent(event.window.event);
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (renderer) renderer->renderTargetsLost();
            return true;  // draw everything again
        default:
            return false;
    }
}

void SdlApplication::Impl::followVisibility(uint8_t kind) {
    switch (kind) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            frameLoop->setWindowShown(false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            frameLoop->setWindowShown(true);
            break;
        default:
            break;
    }
}

bool SdlApplication::Impl::handleWindowEvent(uint8_t kind) {
    followVisibility(kind);
    auto& loop = RunLoop::main();
    // Coming and going change nothing on screen by themselves (what they change marks its
    // views), so they draw no frame: the save on the way to the background has the turn to
    // itself, and a window shown again is redrawn when it is exposed.
    switch (kind) {
        // Losing the focus counts as going to the background, as minimising does.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (mouseDown) window->touchCancel(kMouseTouch);
            mouseDown = false;
            loop.setApplicationState(ApplicationState::Background);
            return false;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            loop.setApplicationState(ApplicationState::Active);
            return false;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
            frameLoop->requestFrame();
            return true;
        default:
            return false;
    }
}

int SdlApplication::run() {
    if (!isOpen()) return 1;
    while (frame()) {
    }
    return 0;
}

}  // namespace velmora::platform::ui
