// A cross-promotion entry's description and its store link.
#include "shell/RemoteAdEntry.h"

#include "platform/log/EscapedText.h"
#include "platform/log/Log.h"
#include "platform/url/UrlOpener.h"

namespace velmora {

std::string RemoteAdEntry::toString() const {
    return "img[" + platform::escapedForLog(urlImage_) + "] appStore[" +
           platform::escapedForLog(urlAppStore_) + "] priority[" + std::to_string(priority_) +
           "] imgLoaded[" + (img_ ? "Y" : "N") + "]";
}

bool RemoteAdEntry::openAppStore() const {
    if (isComingSoon()) return false;
    if (!platform::UrlOpener::isOpenable(urlAppStore_)) {
        platform::logWarning("Store address not opened (only https is): %s",
                             platform::escapedForLog(urlAppStore_).c_str());
        return false;
    }
    platform::UrlOpener::openAsync(urlAppStore_);
    return true;
}

}  // namespace velmora
