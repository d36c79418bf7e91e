// The device clock behind Date::now().
#include "foundation/Date.h"

#include <chrono>

namespace velmora {

Date Date::now() {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    return Date::fromSecondsSince1970(duration_cast<duration<double>>(since).count());
}

}  // namespace velmora
