// The week clock.
#include "career/UserSeason.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "foundation/LanguageHelper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

void UserSeason::weeklyProcessing() {
    // A support code may set any count; the clock stops at the largest one rather than wrap.
    if (weeksPlayed_ < std::numeric_limits<int32_t>::max()) weeksPlayed_ += 1;
    platform::logLine("UserSeason: %d %s weekOfYear:%d", weeksPlayed_, getDateString().c_str(),
                      getCurrentWeekOfYearNo());
}

std::string UserSeason::getDateString() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d: %s %d", getCurrentYear(), LanguageHelper::get("MiscWeek").c_str(),
                  getCurrentWeekOfYearNo() + 1);
    return buf;
}

int32_t UserSeason::weeksRemainingUntil(int32_t year) const {
    // In 64 bits: any year a caller passes must not overflow.
    const int64_t yearsBetween = std::max<int64_t>(int64_t{year} - getCurrentYear() - 1, 0);
    const int64_t weeks = yearsBetween * kWeeksPerYear + kWeeksPerYear - getCurrentWeekOfYearNo();
    return static_cast<int32_t>(std::min<int64_t>(weeks, std::numeric_limits<int32_t>::max()));
}

void UserSeason::debug() const {
    platform::logLine("-------------------");
    platform::logLine("_weeksPlayed:   %d", weeksPlayed_);
    platform::logLine("-------------------");
}

template <class Self, class Io>
void UserSeason::serialise(Self& self, Io io) {
    io.int32("UserSeason.weeksPlayed", self.weeksPlayed_);
}

void UserSeason::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void UserSeason::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

// A negative count only comes from damage (the support code sets ages, not weeks below 0).
void UserSeason::validate() {
    weeksPlayed_ = std::max(weeksPlayed_, 0);
}

}  // namespace velmora
