// Statistics entries: value texts and archive forms of the base and the number kinds.
#include "career/StatEntry.h"

#include <cmath>

#include "career/SafeConvert.h"
#include "career/StatEntryNumber.h"
#include "career/TextFormat.h"
#include "foundation/Helper.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora {

void StatEntry::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeString("StatEntry.title", title_);
}

void StatEntry::initWithCoder(platform::KeyedUnarchiver& coder) {
    title_ = coder.decodeString("StatEntry.title");
}

// --- StatEntryNumber ---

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
void StatEntryNumber::encodeWithCoder(platform::KeyedArchiver& coder) const {
    StatEntry::encodeWithCoder(coder);
    if (const auto* i = std::get_if<int64_t>(&value_))
        coder.encodeInt64("StatEntryNumber.value", *i);
    else
        coder.encodeDouble("StatEntryNumber.value", std::get<double>(value_));
}

void StatEntryNumber::initWithCoder(platform::KeyedUnarchiver& coder) {
    StatEntry::initWithCoder(coder);
    if (dynamic_cast<const StatEntryDouble*>(this))
        value_ = coder.decodeDouble("StatEntryNumber.value");
    else
        value_ = coder.decodeInt64("StatEntryNumber.value");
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
