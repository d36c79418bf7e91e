// One fight-history line: construction, debug lines and archive form.
#include "career/StatFightHistory.h"

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/log/Log.h"

namespace velmora {

StatFightHistory::StatFightHistory(std::string opponent, int32_t year, int32_t weekNo, int32_t result,
                                   uint32_t cause)
    : opponent_(std::move(opponent)), year_(year), weekNo_(weekNo), result_(result), cause_(cause) {}

void StatFightHistory::debug() const {
    platform::logLine("------------------");
    platform::logLine("_result                         :%d", result_);
    platform::logLine("_year                           :%d", year_);
    platform::logLine("_weekNo                         :%d", weekNo_);
    platform::logLine("_opponent                       :%s", opponent_.c_str());
    platform::logLine("_cause                          :%d", static_cast<int>(cause_));
    platform::logLine("------------------");
}

void StatFightHistory::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeString("_opponent", opponent_);
    coder.encodeInt32("_year", year_);
    coder.encodeInt32("_weekNo", weekNo_);
    coder.encodeInt32("_result", result_);
    coder.encodeInt32("_cause", static_cast<int32_t>(cause_));
}

void StatFightHistory::initWithCoder(platform::KeyedUnarchiver& coder) {
    opponent_ = coder.decodeString("_opponent");
    year_ = coder.decodeInt32("_year");
    weekNo_ = coder.decodeInt32("_weekNo");
    result_ = coder.decodeInt32("_result");
    cause_ = static_cast<uint32_t>(coder.decodeInt32("_cause"));
}

}  // namespace velmora
