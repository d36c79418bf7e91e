// One ledger line's archive form.
#include "career/MoneyEntry.h"

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora {

void MoneyEntry::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeInt64("MoneyEntry.amount", amount_);
}

void MoneyEntry::initWithCoder(platform::KeyedUnarchiver& coder) {
    amount_ = coder.decodeInt64("MoneyEntry.amount");
}

}  // namespace velmora
