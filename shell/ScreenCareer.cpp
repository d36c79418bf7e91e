#include "shell/ScreenCareer.h"

#include <cstdlib>

#include "career/CareerHost.h"
#include "career/GameFactory.h"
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

CareerHost& ScreenCareer::careerHost() const {
    if (!host_) {
        platform::logError("A screen asked for the career host but none was handed to it");
        std::abort();
    }
    return *host_;
}

bool ScreenCareer::saveWholeCareer() const {
    return host_ && host_->hasRoot() && host_->root().saveAll();
}

UserBoxer& ScreenCareer::boxer() const {
    return *career().userBoxer();
}

int32_t ScreenCareer::wholeReputationOf(const UserManager& career) {
    return static_cast<int32_t>(career.userBoxer()->getReputation());
}

}  // namespace velmora
