// Per-career preferences (staff search filter, ability detail view, fight auto-play,
// speed and vibration, special sort order), stored as one "|"-separated text.
#pragma once
#include <cstdint>
#include <string>

#include "career/CareerComponent.h"

namespace velmora {

class UserSettings : public CareerComponent {
public:
    UserSettings() { newGame(); }

    void newGame() override;
    void weeklyProcessing() override {}
    void newSeason() override {}
    void debug() const override;

    // "filter|moreInfo|auto|speed|vibrate|sort", booleans as 0 or 1.
    std::string buildSaveString() const;
    // Fields missing from the end take their defaults; extra fields are ignored.
    void parseLoadString(const std::string& text);

    bool staffSearchFilterRep() const { return staffSearchFilterRep_; }
    void setStaffSearchFilterRep(bool v) { staffSearchFilterRep_ = v; }
    bool abilityMoreInfo() const { return abilityMoreInfo_; }
    void setAbilityMoreInfo(bool v) { abilityMoreInfo_ = v; }
    bool fightAuto() const { return fightAuto_; }
    void setFightAuto(bool v) { fightAuto_ = v; }
    bool fightVibrate() const { return fightVibrate_; }
    void setFightVibrate(bool v) { fightVibrate_ = v; }
    int32_t fightSpeed() const { return fightSpeed_; }
    void setFightSpeed(int32_t v) { fightSpeed_ = v; }
    int32_t specialSort() const { return specialSort_; }
    void setSpecialSort(int32_t v) { specialSort_ = v; }

    const char* archiveClassName() const override { return "UserSettings"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);

    bool staffSearchFilterRep_ = false;
    bool abilityMoreInfo_ = false;
    bool fightAuto_ = false;
    bool fightVibrate_ = true;
    int32_t fightSpeed_ = 1;
    int32_t specialSort_ = 0;
};

}  // namespace velmora
