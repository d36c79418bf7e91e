// Shared fixture of the view toolkit tests: a fresh virtual run loop, no cached images or
// storyboards, headless metrics, and a window of the default screen size.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/runloop/RunLoop.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/ImageProvider.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace velmora::platform::ui::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::resetMain();
        ImageProvider::install(nullptr);
        FontMetrics::install(nullptr);
        Storyboard::clearCache();
        window = std::make_shared<Window>(Size{375, 667});
    }
    void TearDown() override {
        window.reset();
        RunLoop::resetMain();
    }
    static void advance(double seconds) { RunLoop::main().advance(seconds); }
    static void idle() { RunLoop::main().runUntilIdle(); }

    std::shared_ptr<Window> window;
};

template <class T = View>
std::shared_ptr<T> add(View& parent, const Rect& frame) {
    auto v = std::make_shared<T>(frame);
    parent.addSubview(v);
    return v;
}

}  // namespace velmora::platform::ui::test
