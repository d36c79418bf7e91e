// The start-up check of the resources folder: the required folders looked for and every
// checked file (scenes, texts, names archive; about 1.3 MB) read and summed. It runs before
// the window opens, so it must stay far below a visible stall (a few milliseconds).
#include <benchmark/benchmark.h>

#include "BundleManifest.h"
#include "shell/ResourceCheck.h"

namespace {

void BM_ResourceCheck(benchmark::State& state) {
    for (auto _ : state) {
        auto problem = velmora::ResourceCheck::problemWith(VELMORA_RESOURCES_DIR, velmora::kBundleManifest);
        if (problem) state.SkipWithError(problem->c_str());
        benchmark::DoNotOptimize(problem);
    }
}
BENCHMARK(BM_ResourceCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
