// A long piece of main-thread work cut into short steps that run one per turn of the run loop,
// so the frames in between still draw (a please-wait bar keeps moving while a new career is
// made). Each step, once it has run, posts the next one; `done` is posted after the last.
#pragma once
#include <vector>

#include "platform/runloop/RunLoop.h"

namespace velmora::platform {

class SteppedWork {
public:
    using Block = RunLoop::Block;

    // Posts the first step on `loop`. Steps run in order, each as its own main-queue block
    // queued behind whatever the previous step queued; an empty step does nothing.
    static void start(RunLoop& loop, std::vector<Block> steps, Block done);
    // Runs every step at once, in the same order (for work that is not on the main thread).
    static void runAll(const std::vector<Block>& steps);
};

}  // namespace velmora::platform
