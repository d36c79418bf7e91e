// The number kinds of statistics entries: their value texts and archive forms.
#include "career/StatEntryNumber.h"

#include <cmath>

#include "career/SafeConvert.h"
#include "career/TextFormat.h"
#include "foundation/Helper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

int64_t StatEntryNumber::intValue() const {
    if (const auto* i = std::get_if<int64_t>(&value_)) return *i;
    return clampedInt64(std::get<double>(value_));
}

double StatEntryNumber::doubleValue() const {
    if (const auto* d = std::get_if<double>(&value_)) return *d;
    return static_cast<double>(std::get<int64_t>(value_));
}

std::optional<std::string> StatEntryNumber::toValueString() const {
    if (const auto* i = std::get_if<int64_t>(&value_)) return std::to_string(*i);
    return TextFormat::format("%g", std::get<double>(value_));
}

// Doubles are stored under a key of their own kind so that a whole number held as a double
// reads back as a double.
template <class Self, class Io>
void StatEntryNumber::serialise(Self& self, Io io) {
    io.number("StatEntryNumber.value", self.value_);
}

void StatEntryNumber::encodeWithCoder(platform::KeyedArchiver& coder) const {
    StatEntry::encodeWithCoder(coder);
    serialise(*this, platform::ArchiveWriter(coder));
}

void StatEntryNumber::initWithCoder(platform::KeyedUnarchiver& coder) {
    StatEntry::initWithCoder(coder);
    // The kind of number is the class's: a double entry reads a double, the others an integer.
    if (dynamic_cast<const StatEntryDouble*>(this))
        value_ = 0.0;
    else
        value_ = int64_t{0};
    serialise(*this, platform::ArchiveReader(coder));
}

// --- Kinds ---

int32_t StatEntryInt::int32Value() const {
    return static_cast<int32_t>(intValue());
}

std::optional<std::string> StatEntryInt::toValueString() const {
    return TextFormat::format("%d", int32Value());
}

std::optional<std::string> StatEntryDouble::toValueString() const {
    return TextFormat::format("%.1f", doubleValue());
}

std::optional<std::string> StatEntryCurrency::toValueString() const {
    return Helper::commasToMoney(intValue());
}

}  // namespace velmora
