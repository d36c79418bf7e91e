#include "shell/PlayerFilesCheck.h"

#include <memory>
#include <vector>

#include "career/StoredCareer.h"
#include "platform/keychain/Keychain.h"
#include "platform/process/HeapPolicy.h"
#include "platform/runloop/RunLoop.h"
#include "platform/store/EncryptedStore.h"

namespace velmora {

namespace {

// One launch's check, touched on the main thread only.
struct Check {
    bool done = false;
    std::vector<std::function<void()>> waiting;
};

// The latest launch's check. One per process: a launch is one per process in the game; a
// test's second launch replaces it, and a block waiting on the first still runs.
std::shared_ptr<Check>& latestCheck() {
    static std::shared_ptr<Check> latest;
    return latest;
}

}  // namespace

void PlayerFilesCheck::atLaunch(std::string passPhrase) {
    // First used otherwise as late as the quit, when nobody would see what it found.
    platform::Keychain::shared().check();
    auto check = std::make_shared<Check>();
    latestCheck() = check;
    platform::RunLoop::main().runInBackground(
        [passPhrase = std::move(passPhrase)] {
            platform::EncryptedStore::shared().setPassPhrase(passPhrase);
            StoredCareer::checkOnce();
            // The career decoded to check it is dropped; the load that may follow is
            // made on the main thread's heap, so this thread's copy gives its pages back.
            platform::HeapPolicy::giveBackFreed();
        },
        [check] {
            check->done = true;
            auto waiting = std::move(check->waiting);
            for (auto& block : waiting) block();
        });
}

void PlayerFilesCheck::whenDone(std::function<void()> block) {
    const std::shared_ptr<Check>& check = latestCheck();
    if (!check || check->done)
        block();
    else
        check->waiting.push_back(std::move(block));
}

}  // namespace velmora
