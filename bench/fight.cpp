// Fight engine timings: whole 12-round bouts between seeded boxers of several classes, both
// sides fought by the computer (auto-play), frames of 1/60 s at speeds 1 and 32.
//   BM_FightFrames  — the frame path alone (FightSession::refresh, timed frame by frame), in
//                     nanoseconds per frame, with the heap allocations made inside frames
//                     (allocs_per_frame) and the share of frames that allocate at all.
//   BM_HeadlessBout — a whole bout through the run loop's frame timer, counts, round
//                     pictures and the judges: bouts per second and the cost per frame.
// Allocations are counted by the allocation counter linked into this program.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/AllocationCounter.h"
#include "career/CareerHost.h"
#include "fight/FightSession.h"
#include "fight/HeadlessBout.h"
#include "fight/RecordingFightDelegate.h"
#include "fight/SeededBouts.h"
#include "foundation/GridLookupManager.h"
#include "platform/log/Log.h"
#include "platform/random/RandomSource.h"
#include "platform/runloop/RunLoop.h"

namespace {

using namespace velmora;

constexpr double kFrame = 1.0 / 60.0;

// A twelve-round bout between two boxers of the class at `level`.
std::shared_ptr<FightConfig> boutOfClass(int level, uint32_t draw) {
    return SeededBouts::bout(level, level, draw);
}

// A frame driver the benchmark steps itself.
class SteppedDriver : public FrameDriver {
public:
    void start(std::weak_ptr<DisplayLinkProtocol>) override { running = true; }
    void stop() override { running = false; }
    bool isRunning() const override { return running; }
    bool running = false;
};

// A quiet log, and the benchmark's career root built before any bout is seeded: building it
// draws from the game stream, and the game has its root before any bout.
void prepare(CareerHost& host) {
    platform::setLogSink([](std::string_view) {});
    host.root();
}

const int kLevels[] = {10, 35, 60, 90};

void BM_FightFrames(benchmark::State& state) {
    CareerHost host;
    prepare(host);
    using Clock = std::chrono::steady_clock;
    const int speed = static_cast<int>(state.range(0));
    uint64_t frames = 0, allocations = 0, allocatingFrames = 0, bouts = 0;
    double frameSeconds = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        platform::RunLoop::resetMain();
        platform::RandomSource::game().seed(seed);
        auto config = boutOfClass(kLevels[seed % 4], seed);
        ++seed;
        auto delegate = std::make_shared<RecordingFightDelegate>();
        auto session = FightSession::create(config, delegate);
        session->setSettings(FightSettings::fixed(speed, true));
        auto driver = std::make_shared<SteppedDriver>();
        session->setFrameDriver(driver);
        session->initFight();
        session->startFight();
        double boutSeconds = 0;
        while (!delegate->ended()) {
            if (!driver->running) {  // counts, round pictures, the last bell: not frames
                platform::RunLoop::main().advance(kFrame);
                continue;
            }
            const uint64_t before = bench::allocationCount();
            const auto start = Clock::now();
            session->refresh(kFrame);
            boutSeconds += std::chrono::duration<double>(Clock::now() - start).count();
            const uint64_t made = bench::allocationCount() - before;
            allocations += made;
            allocatingFrames += made > 0;
            ++frames;
        }
        state.SetIterationTime(boutSeconds);
        frameSeconds += boutSeconds;
        ++bouts;
        benchmark::DoNotOptimize(delegate->digest());
    }
    state.counters["frames_per_bout"] = static_cast<double>(frames) / static_cast<double>(bouts);
    state.counters["ns_per_frame"] = frameSeconds * 1e9 / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocating_frames_pct"] =
        100.0 * static_cast<double>(allocatingFrames) / static_cast<double>(frames);
}
BENCHMARK(BM_FightFrames)->Arg(1)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HeadlessBout(benchmark::State& state) {
    CareerHost host;
    prepare(host);
    const int speed = static_cast<int>(state.range(0));
    uint64_t frames = 0, allocations = 0, bouts = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        platform::RunLoop::resetMain();
        platform::RandomSource::game().seed(seed);
        auto config = boutOfClass(kLevels[seed % 4], seed);
        ++seed;
        state.ResumeTiming();
        const uint64_t before = bench::allocationCount();
        HeadlessBout bout(config, {kFrame, speed, false, false});
        const HeadlessBoutOutcome outcome = bout.run();
        allocations += bench::allocationCount() - before;
        frames += static_cast<uint64_t>(outcome.frames);
        ++bouts;
        benchmark::DoNotOptimize(outcome.digest);
    }
    state.counters["bouts_per_s"] =
        benchmark::Counter(static_cast<double>(bouts), benchmark::Counter::kIsRate);
    state.counters["frames_per_bout"] = static_cast<double>(frames) / static_cast<double>(bouts);
    // Everything of the bout (set-up, run loop, counts, judges) shared over its frames.
    state.counters["time_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessBout)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
