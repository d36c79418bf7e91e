#include "shell/ScreenCareer.h"

#include <cstdlib>

#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "platform/log/Log.h"

namespace velmora {

UserManager& ScreenCareer::career() const {
    if (!career_) {
        platform::logError("A screen asked for its career but none was handed to it");
        std::abort();
    }
    return *career_;
}

UserBoxer& ScreenCareer::boxer() const {
    return *career().userBoxer();
}

int32_t ScreenCareer::wholeReputationOf(const UserManager& career) {
    return static_cast<int32_t>(career.userBoxer()->getReputation());
}

}  // namespace velmora
