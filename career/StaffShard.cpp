// A coach's four-week shard cycle.
#include "career/StaffShard.h"

#include <algorithm>
#include <cctype>

#include "career/DataManager.h"
#include "career/SafeConvert.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

namespace {
std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

int32_t StaffShard::getMinContractLenMonths() const {
    int32_t r = getReputation();
    if (r < 10) return 0;
    if (r < 20) return drawOneToThree();
    if (r < 50) return drawMonths(3, 6);
    if (r < 70) return drawMonths(6, 12);
    if (r < 90) return drawMonths(12, 18);
    return drawMonths(18, 24);
}

int32_t StaffShard::getShardCount() const {
    return clampedInt(1.0f + 39.0f * staffMultiplier());
}

std::optional<std::string> StaffShard::getFeatureHighlight() const {
    std::string text = "+";
    text += std::to_string(getShardCount());
    return text;
}

std::optional<std::string> StaffShard::getFeatureDesc() const {
    return LanguageHelper::get("StaffSearch_ShardFeatureDesc", {*getFeatureHighlight()});
}

void StaffShard::weeklyProcessing(UserManager& career) {
    currentWeek_ += 1;
    if (currentWeek_ != kWeeksDuration) return;
    int32_t count = getShardCount();
    career.userBoxer()->addShardType(getShardType(), count);
    std::string shardText = lowered(Helper::getShardName(getShardType(), false).value_or("")) + " " +
                            lowered(LanguageHelper::get("MiscShardOrMore"));
    std::string text = LanguageHelper::get(
        "Messages_StaffRewardDesc",
        {DataManager::getJobTitle(*this).value_or(""), getName(), std::to_string(count), shardText});
    career.userMessages()->addMessage("Msg_Staff", LanguageHelper::get("Messages_StaffRewardTitle"), text);
    currentWeek_ = 0;
}

template <class Self, class Io>
void StaffShard::serialise(Self& self, Io io) {
    io.int32("StaffShard.currentWeek", self.currentWeek_);
}

void StaffShard::encodeWithCoder(platform::KeyedArchiver& coder) const {
    StaffPerson::encodeWithCoder(coder);
    serialise(*this, platform::ArchiveWriter(coder));
}

void StaffShard::initWithCoder(platform::KeyedUnarchiver& coder) {
    StaffPerson::initWithCoder(coder);
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

void StaffShard::validate() {
    currentWeek_ = std::clamp(currentWeek_, 0, kWeeksDuration - 1);
}

}  // namespace velmora
