// One fight-history line: construction, debug lines and archive form.
#include "career/StatFightHistory.h"

#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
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

template <class Self, class Io>
void StatFightHistory::serialise(Self& self, Io io) {
    io.string("_opponent", self.opponent_);
    io.int32("_year", self.year_);
    io.int32("_weekNo", self.weekNo_);
    io.int32("_result", self.result_);
    io.int32("_cause", self.cause_);
}

void StatFightHistory::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void StatFightHistory::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora
