// One ledger line's archive form.
#include "career/MoneyEntry.h"

#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

template <class Self, class Io>
void MoneyEntry::serialise(Self& self, Io io) {
    io.int64("MoneyEntry.amount", self.amount_);
}

void MoneyEntry::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void MoneyEntry::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora
