// Archive form of one class ladder.
#include "career/RosterList.h"

#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

template <class Self, class Io>
void RosterList::serialise(Self& self, Io io) {
    io.objects("RosterList.boxers", self.boxers);
}

void RosterList::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void RosterList::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora
