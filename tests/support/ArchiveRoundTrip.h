// An object archived and read back, as a save and a later load would treat it.
#pragma once
#include <memory>

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora::test {

// The copy read back; nullptr when it could not be read as a T (its class not registered,
// for one).
template <class T>
std::shared_ptr<T> archiveRoundTrip(const std::shared_ptr<T>& object) {
    return std::dynamic_pointer_cast<T>(
        platform::KeyedUnarchiver::unarchive(platform::KeyedArchiver::archive("root", object), "root"));
}

}  // namespace velmora::test
