// One line of the player's fight history: whom he fought, when, and how it ended.
#pragma once
#include <cstdint>
#include <string>

#include "platform/archive/Archivable.h"

namespace velmora {

class StatFightHistory : public platform::Archivable {
public:
    StatFightHistory() = default;
    // result: 1 win, 0 draw, -1 loss from the player's side; cause: the fight's FightCause.
    StatFightHistory(std::string opponent, int32_t year, int32_t weekNo, int32_t result, uint32_t cause);

    const std::string& opponent() const { return opponent_; }
    int32_t year() const { return year_; }
    int32_t weekNo() const { return weekNo_; }
    int32_t result() const { return result_; }
    uint32_t cause() const { return cause_; }

    void debug() const;

    const char* archiveClassName() const override { return "StatFightHistory"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);

    std::string opponent_;
    int32_t year_ = 0;
    int32_t weekNo_ = 0;
    int32_t result_ = 0;
    uint32_t cause_ = 0;
};

}  // namespace velmora
