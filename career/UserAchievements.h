// The career's 60 achievements: reported by number, earned once with an inbox message,
// later claimed on the achievements screen.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "career/Achievement.h"
#include "career/CareerComponent.h"

namespace velmora {

class UserAchievements : public CareerComponent {
public:
    using AchievementPtr = std::shared_ptr<Achievement>;
    static constexpr int32_t kAchievementCount = 60;

    UserAchievements();

    // Career component.
    void newGame() override;
    void weeklyProcessing() override {}
    void newSeason() override {}
    void debug() const override;

    // The 60 achievements of the built-in table, by number.
    static std::vector<AchievementPtr> buildAll();

    // The one entry point for reporting; a repeat report changes nothing.
    void achievementGained(uint32_t type) { achievedGained(type); }
    void achievedGained(uint32_t type);
    Achievement* getFromType(uint32_t type) const;
    bool hasEarned(uint32_t type) const;
    int32_t getEarnedCount() const;
    int32_t getAchievedCount() const { return getEarnedCount(); }
    int32_t getClaimCount() const;
    // Earned and not yet claimed.
    bool canClaim(uint32_t type) const;
    // Pays the achievement's reward and marks it claimed; false (nothing paid) unless it can
    // be claimed, so a reward is paid once whatever the taps.
    bool claim(uint32_t type);
    void resetAll();

    static std::string getIcon(int32_t index, bool claimed);
    static std::string getTitle(uint32_t type);
    static std::string getDesc(uint32_t type);

    const std::vector<AchievementPtr>& achievements() const { return achievements_; }

    const char* archiveClassName() const override { return "UserAchievements"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    std::vector<AchievementPtr> achievements_;
};

}  // namespace velmora
