#include "shell/ScreenCareer.h"

#include <cstdlib>

#include "career/CareerHost.h"
#include "career/GameFactory.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

// What a screen was handed; asked for without it, the screen was made where nothing was
// handed over, which is a fault: it stops loudly rather than reach a null object.
template <class Handed>
Handed& handed(Handed* held, const char* what) {
    if (!held) {
        platform::logError("A screen asked for its %s but none was handed to it", what);
        std::abort();
    }
    return *held;
}

}  // namespace

UserManager& ScreenCareer::career() const {
    return handed(career_.get(), "career");
}

CareerHost& ScreenCareer::careerHost() const {
    return handed(host_, "career host");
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
