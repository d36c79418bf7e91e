// Archive form of one class ladder.
#include "career/RosterList.h"

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora {

void RosterList::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeObjectArray("RosterList.boxers", boxers);
}

void RosterList::initWithCoder(platform::KeyedUnarchiver& coder) {
    boxers = coder.decodeObjectArrayOf<BoxingPerson>("RosterList.boxers");
}

}  // namespace velmora
