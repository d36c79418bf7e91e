#include "shell/PlayerFilesCheck.h"

#include <memory>

#include "career/StoredCareer.h"
#include "platform/files/Paths.h"
#include "platform/keychain/Keychain.h"
#include "platform/process/HeapPolicy.h"
#include "platform/runloop/LatestReady.h"
#include "platform/runloop/RunLoop.h"
#include "platform/store/EncryptedStore.h"
#include "platform/store/StoreNotices.h"

namespace velmora {

namespace {

// The latest launch's check. One per process: a launch is one per process in the game; a
// test's second launch replaces it, and a block waiting on the first still runs.
platform::LatestReady& filesChecks() {
    static platform::LatestReady checks;
    return checks;
}

}  // namespace

void PlayerFilesCheck::atLaunch(std::string passPhrase) {
    // A folder nothing can be written in fails every save; without this the first the player
    // heard of it would be the career's first save, a whole first week lost.
    platform::StoreNotices::shared().checkFolderWritable(platform::Paths::documents());
    // First used otherwise as late as the quit, when nobody would see what it found.
    platform::Keychain::shared().check();
    auto check = filesChecks().start();
    platform::RunLoop::main().runInBackground(
        [passPhrase = std::move(passPhrase)] {
            platform::EncryptedStore::shared().setPassPhrase(passPhrase);
            StoredCareer::checkOnce();
            // The career decoded to check it is dropped; the load that may follow is
            // made on the main thread's heap, so this thread's copy gives its pages back.
            platform::HeapPolicy::giveBackFreed();
        },
        [check] { check->markReady(); });
}

void PlayerFilesCheck::whenDone(std::function<void()> block) {
    filesChecks().whenReady(std::move(block));
}

}  // namespace velmora
