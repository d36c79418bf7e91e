// A coach who hands the boxer shards of one kind every fourth employed week.
#pragma once
#include "career/StaffPerson.h"

namespace velmora {

class StaffShard : public StaffPerson {
public:
    static constexpr int32_t kWeeksDuration = 4;

    virtual int32_t getShardType() const { return 1; }
    int32_t getMinContractLenMonths() const override;
    int32_t getMaxWage() const override { return 12500; }
    // The four-week cycle: on its fourth week pays the shards and posts a message.
    void weeklyProcessing(UserManager& career) override;

    float getWeeksAsPercent() const {
        return static_cast<float>(currentWeek_) / static_cast<float>(kWeeksDuration);
    }
    int32_t getWeeksAsInt() const { return currentWeek_ + 1; }
    int32_t getWeeksDuration() const { return kWeeksDuration; }
    // trunc(1 + 39 m): 1 to 40 shards per cycle.
    int32_t getShardCount() const;

    std::optional<std::string> getFeatureDesc() const override;
    std::optional<std::string> getFeatureHighlight() const override;

    int32_t currentWeek() const { return currentWeek_; }

    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    int32_t currentWeek_ = 0;
};

}  // namespace velmora
