#include "shell/PlayerFilesCheck.h"

#include "career/StoredCareer.h"
#include "platform/keychain/Keychain.h"

namespace velmora {

void PlayerFilesCheck::atLaunch() {
    // First used otherwise as late as the quit, when nobody would see what it found.
    platform::Keychain::shared().check();
    StoredCareer::checkOnce();
}

}  // namespace velmora
