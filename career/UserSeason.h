// The career's clock: weeks played since the career began. A career starts in week 0 of
// 2021; a year has 52 weeks (0 to 51) and week 51 ends the season.
#pragma once
#include <cstdint>
#include <string>

#include "career/CareerComponent.h"

namespace velmora {

class UserSeason : public CareerComponent {
public:
    static constexpr int32_t kFirstYear = 2021;
    static constexpr int32_t kWeeksPerYear = 52;
    // The calendar runs to the end of year 9999: the most weeks a career can have played.
    static constexpr int32_t kLastYear = 9999;
    static constexpr int32_t kMaxWeeksPlayed = (kLastYear - kFirstYear + 1) * kWeeksPerYear - 1;

    UserSeason() = default;
    void reset() { weeksPlayed_ = 0; }

    void newGame() override { reset(); }
    void weeklyProcessing() override;
    void newSeason() override {}
    void debug() const override;

    int32_t getWeeksPlayed() const { return weeksPlayed_; }
    void setWeeksPlayed(int32_t weeks) { weeksPlayed_ = weeks; }
    int32_t getCurrentWeekOfYearNo() const { return weeksPlayed_ % kWeeksPerYear; }
    int32_t getCurrentYear() const { return kFirstYear + weeksPlayed_ / kWeeksPerYear; }
    bool isEndOfSeason() const { return getCurrentWeekOfYearNo() == kWeeksPerYear - 1; }
    // "2021: Week 1" (weeks shown 1 to 52).
    std::string getDateString() const;
    // Weeks from now to the start of `year`, at least to the end of this year.
    int32_t weeksRemainingUntil(int32_t year) const;

    const char* archiveClassName() const override { return "UserSeason"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    int32_t weeksPlayed_ = 0;
};

}  // namespace velmora
