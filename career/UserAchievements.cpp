// The career's achievements: the built-in table, reporting, counts, texts and the archive.
#include "career/UserAchievements.h"

#include <algorithm>
#include <set>

#include "career/TextFormat.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "foundation/LanguageHelper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

namespace {

constexpr int kTrophyImages = 22;

struct Row {
    uint32_t type;
    int32_t rewardType;
    int32_t reward;
};

constexpr int32_t M = ACHIEVEMENT_REWARD_MONEY;
constexpr int32_t OFF = ACHIEVEMENT_REWARD_SHARD_OFFENSE;
constexpr int32_t DEF = ACHIEVEMENT_REWARD_SHARD_DEFENSE;
constexpr int32_t FIT = ACHIEVEMENT_REWARD_SHARD_FITNESS;
constexpr int32_t MED = ACHIEVEMENT_REWARD_MEDALS;

constexpr Row kTable[] = {
    {1, M, 5000},    {2, M, 25000},    {3, DEF, 40},    {4, FIT, 80},     {5, OFF, 160},    {6, MED, 1},
    {7, FIT, 50},    {8, M, 1000000},  {9, M, 75000},   {10, OFF, 50},    {11, FIT, 100},   {12, DEF, 150},
    {13, MED, 1},    {14, M, 50000},   {15, DEF, 50},   {16, FIT, 100},   {17, MED, 1},     {18, MED, 1},
    {19, M, 1000},   {20, DEF, 20},    {21, OFF, 40},   {22, FIT, 80},    {23, MED, 1},     {24, M, 50000},
    {25, M, 500000}, {26, M, 1000000}, {27, MED, 1},    {28, MED, 1},     {29, MED, 1},     {30, MED, 1},
    {31, MED, 1},    {32, MED, 1},     {33, MED, 1},    {34, MED, 1},     {35, OFF, 40},    {36, DEF, 80},
    {37, FIT, 120},  {38, MED, 1},     {39, MED, 1},    {40, MED, 1},     {41, MED, 1},     {42, M, 10000},
    {43, M, 50000},  {44, M, 100000},  {45, OFF, 25},   {46, FIT, 50},    {47, DEF, 100},   {48, OFF, 30},
    {49, FIT, 60},   {50, DEF, 90},    {51, M, 5000},   {52, M, 10000},   {53, M, 25000},   {54, M, 50000},
    {55, M, 100000}, {56, M, 250000},  {57, M, 500000}, {58, M, 1000000}, {59, M, 2500000}, {60, M, 5000000},
};

}  // namespace

UserAchievements::UserAchievements() {
    newGame();
}

void UserAchievements::newGame() {
    achievements_ = buildAll();
}

void UserAchievements::debug() const {
    for (const auto& a : achievements_) a->debug();
}

std::vector<UserAchievements::AchievementPtr> UserAchievements::buildAll() {
    std::vector<AchievementPtr> all;
    all.reserve(std::size(kTable));
    for (const auto& row : kTable)
        all.push_back(std::make_shared<Achievement>(row.type, row.rewardType, row.reward));
    std::stable_sort(all.begin(), all.end(), [](const AchievementPtr& a, const AchievementPtr& b) {
        return a->achieveType() < b->achieveType();
    });
    return all;
}

void UserAchievements::achievedGained(uint32_t type) {
    Achievement* achievement = getFromType(type);
    if (!achievement || achievement->earned()) return;
    achievement->setEarned(true);
    career().userMessages()->addResponseMessage("BoxingMedal", LanguageHelper::get("Achieve_AchievedTitle"),
                                                LanguageHelper::get("Achieve_AchievedDesc", {getTitle(type)}),
                                                ResponseKey::Achievements);
}

bool UserAchievements::canClaim(uint32_t type) const {
    const Achievement* a = getFromType(type);
    return a && a->earned() && !a->claimed();
}

bool UserAchievements::claim(uint32_t type) {
    if (!canClaim(type)) return false;
    Achievement& a = *getFromType(type);
    switch (a.rewardType()) {
        case ACHIEVEMENT_REWARD_MONEY:
            career().userFinance()->addEntry(FINANCE_ACHIEVEMENT, a.reward());
            break;
        case ACHIEVEMENT_REWARD_MEDALS:
            career().userBoxer()->addMedals(a.reward());
            break;
        default:
            if (a.shardType() >= 0) career().userBoxer()->addShardType(a.shardType(), a.reward());
            break;
    }
    a.setClaimed(true);
    return true;
}

Achievement* UserAchievements::getFromType(uint32_t type) const {
    for (const auto& a : achievements_)
        if (a->achieveType() == type) return a.get();
    return nullptr;
}

bool UserAchievements::hasEarned(uint32_t type) const {
    const Achievement* a = getFromType(type);
    return a && a->earned();
}

int32_t UserAchievements::getEarnedCount() const {
    return static_cast<int32_t>(std::count_if(achievements_.begin(), achievements_.end(),
                                              [](const AchievementPtr& a) { return a->earned(); }));
}

int32_t UserAchievements::getClaimCount() const {
    return static_cast<int32_t>(
        std::count_if(achievements_.begin(), achievements_.end(),
                      [](const AchievementPtr& a) { return a->earned() && !a->claimed(); }));
}

void UserAchievements::resetAll() {
    for (const auto& a : achievements_) a->setEarned(false);
}

std::string UserAchievements::getIcon(int32_t index, bool claimed) {
    const int32_t image = ((index % kTrophyImages) + kTrophyImages) % kTrophyImages + 1;
    return TextFormat::format("Trophy%02d%s", image, claimed ? "bw" : "");
}

std::string UserAchievements::getTitle(uint32_t type) {
    return LanguageHelper::get(TextFormat::format("Achieve%02u", type));
}

std::string UserAchievements::getDesc(uint32_t type) {
    return LanguageHelper::get(TextFormat::format("Achieve%02udesc", type));
}

// --- Archive ---

template <class Self, class Io>
void UserAchievements::serialise(Self& self, Io io) {
    // Without the list, the whole built-in table stays (validate).
    io.mayLack().objects("_achievements", self.achievements_);
}

void UserAchievements::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void UserAchievements::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

// A saved career keeps its list as saved, flags and amounts included. Entries that are
// damaged (a number outside 1 to 60, a repeated number, a reward beyond its limit) are left
// out, and any number missing afterwards comes back fresh from the built-in table, so an
// achievement can never be listed, earned or paid twice. A save without a list gets the
// whole table.
void UserAchievements::validate() {
    std::vector<AchievementPtr> loaded;
    std::set<uint32_t> seen;
    for (auto& a : achievements_) {
        if (a->achieveType() < 1 || a->achieveType() > static_cast<uint32_t>(kAchievementCount)) continue;
        if (!a->isWithinLimits() || a->reward() < 0 || !seen.insert(a->achieveType()).second) continue;
        loaded.push_back(std::move(a));
    }
    for (auto& fresh : buildAll())
        if (!seen.count(fresh->achieveType())) loaded.push_back(std::move(fresh));
    std::stable_sort(loaded.begin(), loaded.end(), [](const AchievementPtr& a, const AchievementPtr& b) {
        return a->achieveType() < b->achieveType();
    });
    achievements_ = std::move(loaded);
}

}  // namespace velmora
