// Shared helpers of the event builders.
#include "events/EventKit.h"

#include <algorithm>
#include <limits>

#include "career/BoxingAbilities.h"
#include "career/SafeConvert.h"
#include "career/UserBoxer.h"
#include "career/UserEvents.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/WorldTables.h"
#include "foundation/GridLookupManager.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"

namespace velmora {

float EventKit::rep(const UserManager& career) {
    return career.userBoxer()->getReputation();
}
int32_t EventKit::repInt(const UserManager& career) {
    return clampedInt(rep(career));
}
int32_t EventKit::wage(const UserManager& career) {
    // The wage table is world data, the same for every career.
    return clampedInt(WorldTables::lookupGrid(GRID_LOOKUP_PLAYER_WAGE, rep(career)));
}
int64_t EventKit::balance(const UserManager& career) {
    return career.userFinance()->getBalance();
}

int64_t EventKit::r2(int64_t amount) {
    return Helper::roundDownToMostSignificantDigits(amount, 2);
}

int32_t EventKit::roundMoney(int64_t amount) {
    // The money steps work in 32 bits; larger amounts are held at the end of the range.
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max() / 2;
    return Helper::roundMoney(static_cast<int32_t>(std::clamp<int64_t>(amount, -kLimit, kLimit)));
}

int32_t EventKit::mapCut(float x, float inLo, float inHi, float outLo, float outHi) {
    return clampedInt(HelperMaths::map(x, inLo, inHi, outLo, outHi));
}

int32_t EventKit::repMappedMoney(const UserManager& career, float lo, float hi) {
    return roundMoney(mapCut(static_cast<float>(repInt(career)), 0, 99, lo, hi));
}

std::string EventKit::money(int64_t amount) {
    return Helper::commasToMoney(amount);
}
std::string EventKit::shortMoney(int64_t amount) {
    return Helper::moneyToShorthand(amount);
}
std::string EventKit::number(int64_t value) {
    return std::to_string(value);
}
std::string EventKit::abilityName(const std::string& key) {
    return BoxingAbilities::getAbilityDisplayName(key, true).value_or(key);
}

std::vector<std::string> EventKit::allKeys(const UserManager& career) {
    return career.userBoxer()->abilities()->listOfAbilities(false);
}

std::vector<std::string> EventKit::shuffled(std::vector<std::string> keys) {
    Helper::shuffle(keys);
    return keys;
}

EventKit::Actions EventKit::shards(const std::vector<std::string>& keys, const std::vector<int32_t>& counts) {
    Actions actions;
    for (size_t i = 0; i < keys.size() && i < counts.size(); ++i)
        actions.push_back(ResponseAction::initAbility(keys[i], counts[i]));
    return actions;
}

EventKit::Actions EventKit::joined(Actions first, const Actions& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

EventResponse::Block EventKit::followUp(uint64_t eventType, int32_t weeks, std::optional<std::string> data) {
    // The block holds no career: the follow-up lands in the queue of the career that
    // answers, which the block is handed when it runs.
    return [eventType, weeks, data](UserManager& career) {
        career.userEvents()->addEventScheduled(eventType, data, weeks, false, false);
    };
}

EventKit::Answer EventKit::answer(std::string icon, std::string preText, std::string postText,
                                  Actions actions, EventResponse::Block block) {
    return EventResponse::initResponse(std::move(icon), std::move(preText), std::move(postText),
                                       std::move(actions), std::move(block));
}

std::shared_ptr<Event> EventKit::event(uint64_t eventType, bool validateCost, std::string text,
                                       std::vector<Answer> answers) {
    return Event::initEvent(eventType, validateCost, std::move(text), std::move(answers));
}

}  // namespace velmora
