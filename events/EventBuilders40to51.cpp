// Builders of event types 40 to 51.
#include "events/EventBuilders40to51.h"

#include <algorithm>

#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "events/EventKit.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"

namespace velmora {

using K = EventKit;
using RA = ResponseAction;

namespace {

// The amounts handed out with this list are sized from size(), so a key added here gets its shards
// without another change.
const std::vector<std::string> kAccuracyKeys = {"ABILITY_JAB_ACCURACY", "ABILITY_CROSS_ACCURACY",
                                                "ABILITY_HOOK_ACCURACY", "ABILITY_HAYMAKER_ACCURACY",
                                                "ABILITY_UPPERCUT_ACCURACY"};
const std::vector<std::string> kSpeedKeys = {"ABILITY_JAB_SPEED", "ABILITY_CROSS_SPEED", "ABILITY_HOOK_SPEED",
                                             "ABILITY_HAYMAKER_SPEED", "ABILITY_UPPERCUT_SPEED"};

// The parentheses matter: they ask for times copies of count, so repeated(30, 5) is five 30s,
// while braces would mean a list of the two numbers.
std::vector<int32_t> repeated(int32_t count, size_t times) {
    return std::vector<int32_t>(times, count);
}

// A paid promotion of one ability: the shards it still needs, then (in the block) one level.
// The block looks the ability up by key in the career that answers.
K::Answer trainerAnswer(const std::string& key, const AbilityLevel& level) {
    // Price and shard need are read now, while the event is built, and stay as quoted even if the
    // ability moves on before the answer.
    const int32_t cost = level.getPromoteCost();
    const int32_t need = level.getShardsRequiredForPromotion();
    return K::answer(
        "HeadAbility",
        LanguageHelper::get("Evt0047Resp01a",
                            {K::abilityName(key), K::number(level.currentLevel() + 1), K::money(cost)}),
        LanguageHelper::get("Evt0047Resp01b"), {RA::initMoney(-cost), RA::initAbility(key, need)},
        [key](UserManager& answering) {
            // The block captures the key and not level, since that reference may no longer hold
            // when the block runs. If the answering career has no such ability, the lookup gives
            // null and nothing is promoted.
            if (AbilityLevel* current = answering.userBoxer()->abilities()->getAbility(key))
                current->promote();
        });
}

// Three distinct abilities from the candidates; none when any of them is already maxed.
std::shared_ptr<Event> trainerEvent(const UserManager& career, uint64_t eventType, std::string text,
                                    const std::vector<std::string>& candidates) {
    const auto keys = HelperMaths::pickRandomFromArray(candidates, 3);
    std::vector<K::Answer> answers;
    for (const std::string& key : keys) {
        const AbilityLevel* level = career.userBoxer()->abilities()->getAbility(key);
        // A maxed ability has no further level to sell, so the whole event is dropped, along with
        // the answers built so far. The check covers just the three drawn keys, so a later call
        // may succeed for the same career. Callers must be ready for a null event.
        if (!level || level->isLevelMaxed()) return nullptr;
        answers.push_back(trainerAnswer(key, *level));
    }
    answers.push_back(
        K::answer("EventNo", LanguageHelper::get("Evt0047Resp02a"), LanguageHelper::get("Evt0047Resp02b")));
    return K::event(eventType, true, std::move(text), std::move(answers));
}

// One training activity of the extra-training event: its first three (shuffled) abilities.
K::Answer trainingCandidate(const char* icon, std::string pre, const std::vector<std::string>& list,
                            int32_t s1, int32_t s2, int32_t s3) {
    // The list is shuffled in full but given three amounts, so s1, s2 and s3 go to three abilities
    // picked by chance and the rest get nothing.
    return K::answer(icon, std::move(pre), LanguageHelper::get("Evt0053Post"),
                     K::shards(K::shuffled(list), {s1, s2, s3}));
}

}  // namespace

std::shared_ptr<Event> EventBuilders40to51::getEventTrainWithChamp(UserManager& career) {
    const bool lucky = HelperMaths::randomBoolean();
    const auto k = HelperMaths::pickRandomFromArray(K::allKeys(career), 6);
    const int32_t fee = static_cast<int32_t>(K::r2(K::wage(career)));
    // Both lambdas read the same k by reference and are used up before this function returns. The
    // big gift is 65 shards over six abilities, the small one 20 over the first three of them.
    const auto big = [&k] { return K::shards(k, {20, 15, 10, 10, 5, 5}); };
    const auto small = [&k] { return K::shards(k, {10, 5, 5}); };
    // Paying makes the big gift certain. EventYes gives the big or the small one, as rolled above,
    // and declining still gives the small one, so saying yes does no worse than declining.
    return K::event(
        40, true, LanguageHelper::get("Evt0043"),
        {K::answer("EventMoneyGive", LanguageHelper::get("Evt0043Resp01a", {K::money(fee)}),
                   LanguageHelper::get("Evt0043Resp01b"), K::joined({RA::initMoney(-fee)}, big())),
         K::answer("EventYes", LanguageHelper::get("Evt0043Resp02a"),
                   lucky ? LanguageHelper::get("Evt0043Resp02b") : LanguageHelper::get("Evt0043Resp02c"),
                   lucky ? big() : small()),
         K::answer("EventNo", LanguageHelper::get("Evt0043Resp03a"), LanguageHelper::get("Evt0043Resp03b"),
                   small())});
}

std::shared_ptr<Event> EventBuilders40to51::getEventSignedGlove(UserManager&) {
    const auto z = static_cast<int32_t>(K::r2(HelperMaths::randomInt(3000, 8000)));
    const float x = HelperMaths::oneToMinusOne();
    const float zf = static_cast<float>(z);
    // The sale moves away from the quoted z by x sixths of it: with z at 6000, an x of 0.5 pays
    // 6500 and an x of -1 pays 5000, before r2. The button names z, not the sum that is paid.
    const auto sale = static_cast<int32_t>(K::r2(static_cast<int32_t>(zf + x * zf / 6.0f)));
    return K::event(41, false, LanguageHelper::get("Evt0044"),
                    {K::answer("EventMoneyHold", LanguageHelper::get("Evt0044Resp01a", {K::money(z)}),
                               LanguageHelper::get("Evt0044Resp01b"), {RA::initMoney(sale)}),
                     K::answer("EventSignedGlove", LanguageHelper::get("Evt0044Resp02a"),
                               LanguageHelper::get("Evt0044Resp02b")),
                     K::answer("EventCharity", LanguageHelper::get("Evt0044Resp03a"),
                               LanguageHelper::get("Evt0044Resp03b"), {RA::initFansRel(0.3f)})});
}

std::shared_ptr<Event> EventBuilders40to51::getEventSportExpo(UserManager& career) {
    // The price runs from 200 at rep 0 to 10000 at 99 while the shards stay the same, so a stall
    // gets dearer as rep rises.
    const auto price = static_cast<int32_t>(K::r2(K::mapCut(K::rep(career), 0, 99, 200, 10000)));
    const auto e = K::shuffled(BoxingAbilities::listOfEnergyAbilityKeys(false));
    const auto d = K::shuffled(BoxingAbilities::listOfDefenseAbilityKeys(false));
    const auto o = K::shuffled(BoxingAbilities::listOfOffenceAbilityKeys(false));
    // The three stalls charge the same price for 25 shards, 10 to the first ability and 5 to each
    // of the next three; they differ in the group the abilities come from.
    const auto stall = [price](const std::vector<std::string>& keys) {
        return K::joined({RA::initMoney(-price)}, K::shards(keys, {10, 5, 5, 5}));
    };
    return K::event(42, true,
                    LanguageHelper::get("Evt_0045", {K::money(price), K::money(K::balance(career))}),
                    {K::answer("EventDefence", LanguageHelper::get("Evt_0045Resp01Pre"),
                               LanguageHelper::get("Evt_0045Resp01Post"), stall(d)),
                     K::answer("EventEnergy", LanguageHelper::get("Evt_0045Resp02Pre"),
                               LanguageHelper::get("Evt_0045Resp02Post"), stall(e)),
                     K::answer("EventBoxing", LanguageHelper::get("Evt_0045Resp03Pre"),
                               LanguageHelper::get("Evt_0045Resp03Post"), stall(o)),
                     K::answer("EventNo", LanguageHelper::get("Evt_0045Resp04Pre"),
                               LanguageHelper::get("Evt_0045Resp04Post"))});
}

std::shared_ptr<Event> EventBuilders40to51::getEventTrainWealthy(UserManager& career) {
    const int32_t wage = K::wage(career);
    // Six wages for four weeks against one wage for one week: at 2000 that is 12000, or 3000 a
    // week, against 2000. The product is taken in 64 bits, because six wages may not fit in 32.
    const auto longPay = static_cast<int32_t>(K::r2(int64_t{6} * wage));
    const auto shortPay = static_cast<int32_t>(K::r2(wage));
    return K::event(43, false, LanguageHelper::get("Evt_0046"),
                    {K::answer("EventYes", LanguageHelper::get("Evt_0046Resp01Pre", {K::money(longPay)}),
                               LanguageHelper::get("Evt_0046Resp01Post"),
                               {RA::initMoney(longPay), RA::initProcessWeeks(4, true)}),
                     K::answer("EventYes", LanguageHelper::get("Evt_0046Resp02Pre", {K::money(shortPay)}),
                               LanguageHelper::get("Evt_0046Resp02Post"),
                               {RA::initMoney(shortPay), RA::initProcessWeeks(1, true)}),
                     K::answer("EventNo", LanguageHelper::get("Evt_0046Resp03Pre"),
                               LanguageHelper::get("Evt_0046Resp03Post"))});
}

std::shared_ptr<Event> EventBuilders40to51::getEventFitnessTrainer(UserManager& career) {
    return trainerEvent(career, 44, LanguageHelper::get("Evt0047"),
                        BoxingAbilities::listOfEnergyAbilityKeys(false));
}

std::shared_ptr<Event> EventBuilders40to51::getEventBoxingTrainer(UserManager& career) {
    std::vector<std::string> candidates = K::allKeys(career);
    const auto energy = BoxingAbilities::listOfEnergyAbilityKeys(false);
    // Takes the energy abilities out of the copied list, which leaves them to the fitness trainer,
    // so the two trainers do not offer the same ability.
    std::erase_if(candidates, [&energy](const std::string& key) {
        return std::find(energy.begin(), energy.end(), key) != energy.end();
    });
    return trainerEvent(career, 45, LanguageHelper::get("Evt0048"), candidates);
}

std::shared_ptr<Event> EventBuilders40to51::getEventTvAd(UserManager& career) {
    const auto fee = static_cast<int32_t>(K::r2(int64_t{2} * K::wage(career)));
    // Shuffling the whole list and giving three amounts spreads 10, 5 and 2 shards over three
    // random abilities, the return for turning the advert down.
    const auto k = K::shuffled(K::allKeys(career));
    return K::event(46, false, LanguageHelper::get("Evt_0049", {K::money(fee)}),
                    {K::answer("EventYes", LanguageHelper::get("Evt_0049Resp01Pre"),
                               LanguageHelper::get("Evt_0049Resp01Post"),
                               {RA::initMoney(fee), RA::initProcessWeeks(2, true)}),
                     K::answer("EventNo", LanguageHelper::get("Evt_0049Resp02Pre"),
                               LanguageHelper::get("Evt_0049Resp02Post"), K::shards(k, {10, 5, 2}))});
}

std::shared_ptr<Event> EventBuilders40to51::getEventTVCommentator(UserManager& career) {
    // Half a wage in whole numbers, so a wage of 1001 counts as 500 before r2.
    const auto pay = static_cast<int32_t>(K::r2(K::wage(career) / 2));
    return K::event(
        47, false, LanguageHelper::get("Evt0050", {K::money(pay)}),
        {K::answer("EventTv", LanguageHelper::get("Evt0050Resp01a"), LanguageHelper::get("Evt0050Resp01b"),
                   {RA::initFansRel(0.05f), RA::initMoney(pay), RA::initProcessWeeks(1, true)}),
         K::answer("EventNo", LanguageHelper::get("Evt0050Resp02a"), LanguageHelper::get("Evt0050Resp02b"))});
}

// The prices are fixed and do not follow the wage. Each is written twice, once for the button and
// once for the charge, and the two must be changed together. The laser gives 5 times 30, or 150
// shards, for 10000; the lenses give 5 times 2, or 10 shards, for 200, which is cheaper per shard.
std::shared_ptr<Event> EventBuilders40to51::getEventAgingEyesight(UserManager&) {
    return K::event(
        48, true, LanguageHelper::get("Evt_0051"),
        {K::answer("EventLaserEye", LanguageHelper::get("Evt_0051Resp01Pre", {K::shortMoney(10000)}),
                   LanguageHelper::get("Evt_0051Resp01Post"),
                   K::joined({RA::initMoney(-10000)},
                             K::shards(kAccuracyKeys, repeated(30, kAccuracyKeys.size())))),
         K::answer(
             "EventContactLens", LanguageHelper::get("Evt_0051Resp02Pre", {K::shortMoney(200)}),
             LanguageHelper::get("Evt_0051Resp02Post"),
             K::joined({RA::initMoney(-200)}, K::shards(kAccuracyKeys, repeated(2, kAccuracyKeys.size())))),
         K::answer("EventNo", LanguageHelper::get("Evt_0051Resp03Pre"),
                   LanguageHelper::get("Evt_0051Resp03Post"))});
}

std::shared_ptr<Event> EventBuilders40to51::getEventSurgerySpeed(UserManager& career) {
    const auto fee = static_cast<int32_t>(K::r2(K::wage(career) / 2));
    // Goes into the injury action alone; the answer texts are given the fee but not this number.
    const int32_t weeks = HelperMaths::randomInt(2, 5);
    // Shards per speed ability, not in total: the five keys make it 20 at rep 0 and 200 at 99.
    const int32_t n = K::mapCut(K::rep(career), 0, 99, 4, 40);
    return K::event(
        49, true, LanguageHelper::get("Evt0052"),
        {K::answer("EventSurgery", LanguageHelper::get("Evt0052Resp01a", {K::money(fee)}),
                   LanguageHelper::get("Evt0052Resp01b"),
                   K::joined({RA::initMoney(-fee), RA::initInjury(static_cast<float>(weeks))},
                             K::shards(kSpeedKeys, repeated(n, kSpeedKeys.size())))),
         K::answer("EventNo", LanguageHelper::get("Evt0052Resp02a"), LanguageHelper::get("Evt0052Resp02b"))});
}

std::shared_ptr<Event> EventBuilders40to51::getEventExtraTraining(UserManager& career) {
    const float rep = K::rep(career);
    // The three amounts keep a ratio of 3 to 2 to 1 at both ends, from 3, 2 and 1 at rep 0 up to
    // 30, 20 and 10 at 99.
    const int32_t s1 = K::mapCut(rep, 0, 99, 3, 30);
    const int32_t s2 = K::mapCut(rep, 0, 99, 2, 20);
    const int32_t s3 = K::mapCut(rep, 0, 99, 1, 10);
    // The six activities are built in full, shuffled abilities included, although two of them are
    // dropped below.
    const std::vector<K::Answer> candidates = {
        trainingCandidate("TrainSpar", LanguageHelper::get("Evt0053Pre1"),
                          BoxingAbilities::listOfSparAbilities(), s1, s2, s3),
        trainingCandidate("TrainShadowBoxing", LanguageHelper::get("Evt0053Pre2"),
                          BoxingAbilities::listOfShadowBoxAbilities(), s1, s2, s3),
        trainingCandidate("TrainSpeedBag", LanguageHelper::get("Evt0053Pre3"),
                          BoxingAbilities::listOfSpeedBagAbilities(), s1, s2, s3),
        trainingCandidate("TrainPunchBag", LanguageHelper::get("Evt0053Pre4"),
                          BoxingAbilities::listOfPunchBagAbilities(), s1, s2, s3),
        trainingCandidate("TrainWeights", LanguageHelper::get("Evt0053Pre5"),
                          BoxingAbilities::listOfWeightsAbilities(), s1, s2, s3),
        trainingCandidate("TrainSkipping", LanguageHelper::get("Evt0053Pre6"),
                          BoxingAbilities::listOfSkippingAbilities(), s1, s2, s3),
    };
    // None of the four answers offered declines, so the player trains whichever one is taken.
    return K::event(50, false, LanguageHelper::get("Evt0053"),
                    HelperMaths::pickRandomFromArray(candidates, 4));
}

std::shared_ptr<Event> EventBuilders40to51::getEventPowerPills(UserManager& career) {
    // Fixed at build time. The button text is the same either way, so it gives no hint of a bad
    // pill.
    const bool bad = HelperMaths::oneInXChance(3);
    const auto k = K::shuffled(K::allKeys(career));
    // A bad pill brings an injury of 2 and no shards, a good one 45 shards over five abilities:
    // 20, 10 and three times 5. Refusing carries no action.
    return K::event(
        51, false, LanguageHelper::get("Evt_0054"),
        {bad ? K::answer("RewardDrugs", LanguageHelper::get("Evt_0054Resp01Pre"),
                         LanguageHelper::get("Evt_0054Resp01PostB"), {RA::initInjury(2)})
             : K::answer("RewardDrugs", LanguageHelper::get("Evt_0054Resp01Pre"),
                         LanguageHelper::get("Evt_0054Resp01PostA"), K::shards(k, {20, 10, 5, 5, 5})),
         K::answer("EventNo", LanguageHelper::get("Evt_0054Resp02Pre"),
                   LanguageHelper::get("Evt_0054Resp02Post"))});
}

}  // namespace velmora
