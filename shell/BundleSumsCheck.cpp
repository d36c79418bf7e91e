#include "shell/BundleSumsCheck.h"

#include <memory>
#include <optional>

#include "platform/runloop/LatestReady.h"
#include "platform/runloop/RunLoop.h"

namespace velmora {

namespace {

// The latest launch's check, as the player's files check keeps its own.
platform::LatestReady& sumsChecks() {
    static platform::LatestReady checks;
    return checks;
}

}  // namespace

void BundleSumsCheck::atLaunch(std::filesystem::path folder, ResourceCheck::Manifest manifest,
                               std::function<void(const std::string& problem)> failed) {
    auto check = sumsChecks().start();
    auto problem = std::make_shared<std::optional<std::string>>();
    platform::RunLoop::main().runInBackground(
        [folder = std::move(folder), manifest, problem] {
            *problem = ResourceCheck::problemWith(folder, manifest, ResourceCheck::Depth::Sums);
        },
        [check, problem, failed = std::move(failed)] {
            if (*problem)
                failed(**problem);
            else
                check->markReady();
        });
}

void BundleSumsCheck::whenDone(std::function<void()> block) {
    sumsChecks().whenReady(std::move(block));
}

void BundleSumsCheck::forget() {
    sumsChecks().forget();
}

}  // namespace velmora
