// Stepped work: one step per main-queue block.
#include "platform/runloop/SteppedWork.h"

#include <memory>

namespace velmora::platform {

namespace {

struct Run {
    // Not owned: the loop must outlive the run, because every step posts the next block through
    // it.
    RunLoop* loop = nullptr;
    std::vector<SteppedWork::Block> steps;
    size_t next = 0;
    SteppedWork::Block done;
};

void postNext(const std::shared_ptr<Run>& run) {
    run->loop->post([run] {
        // Two steps take three blocks: next is 0, then 1, then 2, which equals the size and calls
        // done. An empty list reaches done on its first block.
        if (run->next == run->steps.size()) {
            if (run->done) run->done();
            return;
        }
        const SteppedWork::Block& step = run->steps[run->next++];
        if (step) step();
        postNext(run);
    });
}

}  // namespace

void SteppedWork::start(RunLoop& loop, std::vector<Block> steps, Block done) {
    auto run = std::make_shared<Run>();
    run->loop = &loop;
    run->steps = std::move(steps);
    run->done = std::move(done);
    postNext(run);
}

void SteppedWork::runAll(const std::vector<Block>& steps) {
    for (const Block& step : steps)
        if (step) step();
}

}  // namespace velmora::platform
