// Career model timings: a new career (catalogues and world), the longest main-thread step
// while a new career is made on screen, the weekly tick averaged over
// ten seasons, the season roll-over, and saving and loading a career ten seasons old.
// Every figure also reports the peak resident memory of the process so far.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>

#include "bench/CareerBenchSupport.h"
#include "bench/support/PeakMemory.h"
#include "career/GameFactory.h"
#include "career/UserSeason.h"
#include "platform/store/StoreWriter.h"

namespace {

using namespace velmora;

constexpr int kSeasons = 10;

UserManager& careerTenSeasonsOld(CareerHost& host) {
    UserManager& career = bench::newCareer(host, 7);
    bench::playSeasons(career, kSeasons);
    return career;
}

void reportMemory(benchmark::State& state) {
    state.counters["peak_rss_MB"] = bench::peakMemoryMiB();
}

void BM_NewCareer(benchmark::State& state) {
    bench::prepareWorld("career");
    CareerHost host;
    uint64_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(&bench::newCareer(host, seed++));
    reportMemory(state);
}
BENCHMARK(BM_NewCareer)->Unit(benchmark::kMillisecond);

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The thread's CPU time for the block: on a busy machine, wall time would mostly measure
// the other processes.
double secondsToRun(const std::function<void()>& block) {
    const double start = threadCpuSeconds();
    block();
    return threadCpuSeconds() - start;
}

// The longest block the main thread runs while a new career is made on screen: the intro's
// wipe (one block behind the please-wait bar) and each step of the career the form starts
// (one step per frame). The time is the mean over careers of each one's longest step;
// worst_step_ms is the longest step seen in any of them.
void BM_NewCareerLongestStep(benchmark::State& state) {
    bench::prepareWorld("career");
    CareerHost host;
    uint64_t seed = 1;
    size_t stepCount = 0;
    double worst = 0;
    for (auto _ : state) {
        platform::RandomSource::game().seed(seed++);
        double longest = secondsToRun([&host] {
            host.close();
            host.dataManager().loadData();
        });
        const auto steps = host.userManager().newGameSteps("Sam", "Taylor", "GBR", bench::playerAvatar());
        for (const auto& step : steps) longest = std::max(longest, secondsToRun(step));
        stepCount = steps.size();
        worst = std::max(worst, longest);
        state.SetIterationTime(longest);
    }
    state.counters["steps"] = static_cast<double>(stepCount);
    state.counters["worst_step_ms"] = worst * 1000;
    reportMemory(state);
}
BENCHMARK(BM_NewCareerLongestStep)->UseManualTime()->Unit(benchmark::kMillisecond);

// One weekly tick; the career restarts (untimed) when it has played ten seasons, so the
// figure is the mean over ten seasons of play, roll-over weeks included.
void BM_WeeklyTick(benchmark::State& state) {
    bench::prepareWorld("career");
    CareerHost host;
    UserManager* career = &bench::newCareer(host, 11);
    for (auto _ : state) {
        if (career->userSeason()->getWeeksPlayed() >= kSeasons * UserSeason::kWeeksPerYear) {
            state.PauseTiming();
            career = &bench::newCareer(host, 11);
            state.ResumeTiming();
        }
        if (career->userSeason()->isEndOfSeason()) {
            state.PauseTiming();
            career->newSeason();
            state.ResumeTiming();
        }
        career->processWeek();
    }
    reportMemory(state);
}
BENCHMARK(BM_WeeklyTick)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10 * kSeasons * UserSeason::kWeeksPerYear);

// The season review's roll-over: every component's newSeason, then the tick into week 0.
void BM_SeasonRollOver(benchmark::State& state) {
    bench::prepareWorld("career");
    CareerHost host;
    UserManager* career = &bench::newCareer(host, 13);
    int32_t season = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (season == kSeasons) {
            career = &bench::newCareer(host, 13);
            season = 0;
        }
        career->userSeason()->setWeeksPlayed(season * UserSeason::kWeeksPerYear + UserSeason::kWeeksPerYear -
                                             1);
        state.ResumeTiming();
        career->newSeason();
        career->processWeek();
        ++season;
    }
    reportMemory(state);
}
BENCHMARK(BM_SeasonRollOver)->Unit(benchmark::kMicrosecond)->Iterations(10 * kSeasons);

// The whole save: archiving on the main thread, then encrypting and writing the career file
// (with its fsyncs) on the store's writer thread, until the file is on disk. The CPU column
// counts both threads; the wall time adds the wait for the disk.
void BM_SaveAll(benchmark::State& state) {
    bench::prepareWorld("career");
    CareerHost host;
    careerTenSeasonsOld(host);
    for (auto _ : state) {
        benchmark::DoNotOptimize(host.root().saveAll());
        platform::StoreWriter::shared().flush();
    }
    reportMemory(state);
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// What a save costs the frame that asks for it (focus loss, quit, the menu button): the
// archives only; the rest runs on the writer thread (waited for untimed).
void BM_SaveAllMainThread(benchmark::State& state) {
    bench::prepareWorld("career");
    CareerHost host;
    careerTenSeasonsOld(host);
    for (auto _ : state) {
        benchmark::DoNotOptimize(host.root().saveAll());
        state.PauseTiming();
        platform::StoreWriter::shared().flush();
        state.ResumeTiming();
    }
    reportMemory(state);
}
BENCHMARK(BM_SaveAllMainThread)->Unit(benchmark::kMillisecond);

// The "Continue" road's store work: every component read back, the player reunited.
void BM_LoadAll(benchmark::State& state) {
    bench::prepareWorld("career");
    CareerHost host;
    careerTenSeasonsOld(host);
    host.root().saveAll();
    for (auto _ : state) {
        host.root().loadAll();
        host.userManager().continueGame();
    }
    reportMemory(state);
}
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
