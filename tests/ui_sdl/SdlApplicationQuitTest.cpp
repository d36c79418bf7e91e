// The window application ends its frame loop when told to quit by a signal, as when its
// window is closed; and it opens no window where the session has no display, saying why,
// rather than falling back to SDL's off-screen driver where nobody would see the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/process/QuitSignals.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/sdl/SdlApplication.h"
#include "platform/ui/sdl/SdlBackend.h"

namespace velmora::platform::ui {
namespace {

// Sets or unsets an environment variable for the object's life.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class SdlApplicationQuitTest : public ::testing::Test {
protected:
    // A quit leaves the signals ignored for the rest of the process; the tests after these
    // get the handling they had.
    void SetUp() override {
        for (size_t i = 0; i < QuitSignals::kSignals.size(); ++i)
            sigaction(QuitSignals::kSignals[i], nullptr, &signalsBefore_[i]);
    }
    void TearDown() override {
        RunLoop::resetMain();
        SdlBackend::uninstall();
        for (size_t i = 0; i < QuitSignals::kSignals.size(); ++i)
            sigaction(QuitSignals::kSignals[i], &signalsBefore_[i], nullptr);
    }
    static SdlApplication::Options smallWindow() {
        SdlApplication::Options options;
        options.logicalSize = {375, 667};
        options.scale = 1;
        options.vsync = false;
        return options;
    }

private:
    std::array<struct sigaction, QuitSignals::kSignals.size()> signalsBefore_{};
};

TEST_F(SdlApplicationQuitTest, EachQuitSignalEndsTheFrameLoopAsClosingTheWindowDoes) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    for (const int signal : QuitSignals::kSignals) {
        SCOPED_TRACE(signal);
        SdlApplication app(smallWindow());
        if (!app.isOpen()) GTEST_SKIP() << "SDL could not open a dummy window here";
        ASSERT_TRUE(app.frame());
        ASSERT_EQ(std::raise(signal), 0);
        // The quit arrives from the signals' own thread as an event; the loop waits for it.
        bool running = true;
        for (int turn = 0; running && turn < 1000; ++turn) running = app.frame();
        EXPECT_FALSE(running);
    }
}

TEST_F(SdlApplicationQuitTest, NoDisplayInTheSessionOpensNoWindowAndSaysWhy) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", std::nullopt);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", std::nullopt);
    const struct {
        std::optional<std::string> display;
        const char* reason;
    } cases[] = {{std::nullopt, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                 {":7777", "no display server answered"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ScopedEnvironment display("DISPLAY", c.display);
        SdlApplication app(smallWindow());
        EXPECT_FALSE(app.isOpen());
        EXPECT_NE(app.whyNotOpen().find(c.reason), std::string::npos) << app.whyNotOpen();
        EXPECT_FALSE(app.frame());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
}

}  // namespace
}  // namespace velmora::platform::ui
