// A real frame loop over a still window, drawing headless and sleeping on the virtual clock.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "UiTestSupport.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/FrameLoop.h"
#include "platform/ui/HeadlessRenderer.h"

namespace velmora::platform::ui::test {

// Sleeps on the virtual clock: a wait moves time on by what the loop asked (running what
// falls due meanwhile), unless input was queued, which then ends the wait at once.
class FakeHost : public FrameLoop::Host {
public:
    std::vector<double> waits;
    std::function<void()> input;       // delivered by the next wait
    std::function<void()> duringWait;  // runs inside the next wait, as another thread would
    int wakes = 0;
    double oversleep = 0;  // added to every timed wait, as a coarse system timer would

    void waitForInput(double seconds) override {
        waits.push_back(seconds);
        if (auto during = std::exchange(duringWait, nullptr)) during();
        if (!input && seconds != FrameLoop::kForever)
            RunLoop::main().advance(seconds > 0 ? seconds + oversleep : 0);
    }
    bool handleInput() override {
        auto in = std::exchange(input, nullptr);
        if (in) in();
        return static_cast<bool>(in);
    }
    void wake() override { ++wakes; }
};

// A window holding one view, with its first frame drawn and the waits so far forgotten.
class FrameLoopFixture : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        box = add(*window, {{10, 10}, {50, 50}});
        loop = std::make_unique<FrameLoop>(*window, &renderer, host, RunLoop::main());
        loop->turn();  // the first frame
        host.waits.clear();
    }
    void TearDown() override {
        loop.reset();
        UiTest::TearDown();
    }
    void turns(int count) {
        for (int i = 0; i < count; ++i) loop->turn();
    }

    HeadlessRenderer renderer;
    FakeHost host;
    std::shared_ptr<View> box;
    std::unique_ptr<FrameLoop> loop;
};

}  // namespace velmora::platform::ui::test
