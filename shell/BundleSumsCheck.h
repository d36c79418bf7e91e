// The second half of the start-up check of the bundle (ResourceCheck): the SHA-256 of every
// file, about 11 MB read, taken on the background pool while the loading screen draws, where
// the check before the window looked at the sizes only. The title screen waits for it as it
// waits for the player's files, so nothing is built from a file changed since the build.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "shell/ResourceCheck.h"

namespace velmora {

class BundleSumsCheck {
public:
    // Sums the files of `folder` against `manifest` (whose text must outlive the check). When
    // one is changed, `failed` runs on the main thread with the message for the player, and
    // the check never counts as done: the game is to end there.
    static void atLaunch(std::filesystem::path folder, ResourceCheck::Manifest manifest,
                         std::function<void(const std::string& problem)> failed);
    // Runs `block` on the main thread once the latest launch's sums all matched: at once when
    // they did (or when no launch started the check).
    static void whenDone(std::function<void()> block);
    // As if no launch had started a check (a test's end); blocks still waiting never run.
    static void forget();
};

}  // namespace velmora
