// A statistics entry's title and its archive form.
#include "career/StatEntry.h"

#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

template <class Self, class Io>
void StatEntry::serialise(Self& self, Io io) {
    io.string("StatEntry.title", self.title_);
}

void StatEntry::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void StatEntry::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora
