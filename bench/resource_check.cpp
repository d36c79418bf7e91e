// The start-up check of the resources folder, at its two depths: the sizes of every file of
// the bundle (before the window opens, so it must stay far below a visible stall: a few
// milliseconds), and their SHA-256 sums, about 11 MB read (on the background pool while the
// loading screen's bar fills for a second, so it must stay well within that).
#include <benchmark/benchmark.h>

#include "BundleManifest.h"
#include "shell/ResourceCheck.h"

namespace {

using velmora::ResourceCheck;

void BM_ResourceCheck(benchmark::State& state, ResourceCheck::Depth depth) {
    for (auto _ : state) {
        auto problem = ResourceCheck::problemWith(VELMORA_RESOURCES_DIR, velmora::kBundleManifest, depth);
        if (problem) state.SkipWithError(problem->c_str());
        benchmark::DoNotOptimize(problem);
    }
}
BENCHMARK_CAPTURE(BM_ResourceCheck, sizes, ResourceCheck::Depth::Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResourceCheck, sums, ResourceCheck::Depth::Sums)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
