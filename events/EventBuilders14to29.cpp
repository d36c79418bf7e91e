// Builders of event types 14 to 29.
#include "events/EventBuilders14to29.h"

#include "career/AvatarContainer.h"
#include "career/BoxingAbilities.h"
#include "career/SafeConvert.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "events/EventKit.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "platform/log/Log.h"

namespace velmora {

using K = EventKit;
using RA = ResponseAction;

namespace {

// Shaves the head of the boxer of the career that answers.
EventResponse::Block shaveBlock(bool totalShave) {
    // The flag is copied into the block, which runs after this call has returned. A boxer without
    // an avatar is left as he is.
    return [totalShave](UserManager& answering) {
        if (const auto& avatar = answering.userBoxer()->avatar()) avatar->makeBald(totalShave);
    };
}

// A payout of the inheritance, three to seven years ahead (drawn when the answer is chosen).
void queueInheritancePayout(UserManager& answering, uint64_t eventType) {
    // The upper bound of randomInt() is exclusive, so the wait is 3 to 7 times 52, or 156 to 364
    // weeks. Each call makes its own draw.
    K::followUp(eventType, HelperMaths::randomInt(3, 8) * 52)(answering);
}

}  // namespace

// Lower classes carry higher prices: class 0 gives 4000000, class 3 gives 300000 and class 6 gives
// 50000. A value from 7 up gives 5000000, more than any price in the table, and the same test
// keeps the index inside the array. The parameter is unsigned, so there is no negative case to
// check.
int32_t EventBuilders14to29::getMedalPrice(uint64_t boxingClass) {
    static constexpr int32_t kPrices[] = {4000000, 1600000, 800000, 300000, 200000, 100000, 50000};
    return boxingClass < 7 ? kPrices[boxingClass] : 5000000;
}

// Doctor, success and strength of the cure are all drawn while the event is built, because the
// texts and actions are fixed then. maleDoctor picks both the surname and the picture, and works
// picks both the closing text and the injury action, so each pair agrees. A treatment that fails
// still costs the fee.
std::shared_ptr<Event> EventBuilders14to29::getEventInjuredTreatment(UserManager& career) {
    const bool maleDoctor = HelperMaths::randomBoolean();
    const bool works = HelperMaths::randomBoolean();
    const float f = HelperMaths::randomFloat(0.25f, 0.75f);
    const float injury = career.userBoxer()->injuryWeeks();
    int32_t fee = K::wage(career) / 2;
    // Holds half the wage between 1000 and 50000: a wage of 1500 gives 750 and so 1000, 30000
    // gives 15000, and 400000 gives 200000 and so 50000. Rounding comes after the limits.
    if (fee <= 1000)
        fee = 1000;
    else if (fee > 50000)
        fee = 50000;
    fee = K::roundMoney(fee);
    K::Actions actions = {RA::initMoney(-fee)};
    // The minus sign takes weeks off: with 8 weeks left and f = 0.5 the action is -4. As f goes no
    // higher than 0.75, about a quarter of the injury or more remains even when the treatment
    // works.
    if (works) actions.push_back(RA::initInjury(-(injury * f)));
    return K::event(
        14, true,
        LanguageHelper::get("Evt0015",
                            {maleDoctor ? kMaleDoctorSurname : kFemaleDoctorSurname, K::money(fee)}),
        {K::answer(
             maleDoctor ? "EventDoctorMale" : "EventDoctorFemale", LanguageHelper::get("Evt0015Resp01a"),
             works ? LanguageHelper::get("Evt0015Resp01b") : LanguageHelper::get("Evt0015Resp01c"), actions),
         K::answer("EventNo", LanguageHelper::get("Evt0015Resp02a"), LanguageHelper::get("Evt0015Resp02b"))});
}

// The smaller gift is a whole-number half, so c = 501 takes 250. Refusing costs fans but no money,
// which gives a player short of money an answer.
std::shared_ptr<Event> EventBuilders14to29::getEventFamiltyHelp(UserManager& career) {
    const int32_t c = K::repMappedMoney(career, 500, 50000);
    return K::event(
        15, true, LanguageHelper::get("Evt0016", {K::money(c)}),
        {K::answer("EventMoneyGive", LanguageHelper::get("Evt0016Resp01a"),
                   LanguageHelper::get("Evt0016Resp01b"), {RA::initMoney(-c), RA::initFansRel(0.3f)}),
         K::answer("EventMoneyGive", LanguageHelper::get("Evt0016Resp02a"),
                   LanguageHelper::get("Evt0016Resp02b"), {RA::initMoney(-(c / 2)), RA::initFansRel(0.1f)}),
         K::answer("EventNo", LanguageHelper::get("Evt0016Resp03a"), LanguageHelper::get("Evt0016Resp03b"),
                   {RA::initFansRel(-0.1f)})});
}

// Shuffling once and taking the first three entries means no entry is picked twice, which three
// separate draws could do. at() throws if the list holds fewer than three keys. The 30, 20 and 10
// shards follow the shuffled order, and joined() is nested because it takes two lists at a time.
std::shared_ptr<Event> EventBuilders14to29::getEventSportsScience(UserManager&) {
    const auto k = K::shuffled(BoxingAbilities::listOfEnergyAbilityKeys(false));
    return K::event(
        16, true, LanguageHelper::get("Evt0017", {K::money(4000)}),
        {K::answer(
             "EventYes", LanguageHelper::get("Evt0017Resp01a"), LanguageHelper::get("Evt0017Resp01b"),
             K::joined({RA::initMoney(-4000)}, K::joined(K::shards({k.at(0), k.at(1), k.at(2)}, {30, 20, 10}),
                                                         {RA::initFitnessShards(5)}))),
         K::answer("EventNo", LanguageHelper::get("Evt0017Resp02a"), LanguageHelper::get("Evt0017Resp02b"))});
}

// The three risky answers each have their own draw, made up front, and that draw picks both the
// closing text and the injury, so the two match. Getting hurt is 1 in 3 with the knife, 1 in 4
// with the punch and 1 in 6 when running. Giving up the wallet has no draw: it is a sure loss of
// c.
std::shared_ptr<Event> EventBuilders14to29::getEventGetMugged(UserManager& career) {
    const int32_t c = K::repMappedMoney(career, 100, 2000);
    const bool knifeHurts = HelperMaths::oneInXChance(3);
    const bool punchHurts = HelperMaths::oneInXChance(4);
    const bool runHurts = HelperMaths::oneInXChance(6);
    // Takes the list by value and hands it back, so it can wrap a list written in place. The
    // injury is added to the shards and does not replace them: a boxer hurt while punching still
    // gets all four jab shards.
    const auto hurt = [](bool hurts, K::Actions actions) {
        if (hurts) actions.push_back(RA::initInjury(3));
        return actions;
    };
    return K::event(
        17, false, LanguageHelper::get("Evt0018"),
        {K::answer("EventKnife", LanguageHelper::get("Evt0018Resp01a"),
                   knifeHurts ? LanguageHelper::get("Evt0018Resp01c") : LanguageHelper::get("Evt0018Resp01b"),
                   hurt(knifeHurts, {})),
         K::answer("EventPunch", LanguageHelper::get("Evt0018Resp02a"),
                   punchHurts ? LanguageHelper::get("Evt0018Resp02c") : LanguageHelper::get("Evt0018Resp02b"),
                   hurt(punchHurts, K::shards({"ABILITY_JAB_DAMAGE", "ABILITY_JAB_SPEED",
                                               "ABILITY_JAB_ENERGY", "ABILITY_JAB_ACCURACY"},
                                              {1, 1, 1, 1}))),
         K::answer("EventRun", LanguageHelper::get("Evt0018Resp03a"),
                   runHurts ? LanguageHelper::get("Evt0018Resp03c") : LanguageHelper::get("Evt0018Resp03b"),
                   hurt(runHurts, K::shards({"ABILITY_ENERGY_TOTAL", "ABILITY_ENERGY_CAPACITY"}, {1, 1}))),
         K::answer("EventWallet", LanguageHelper::get("Evt0018Resp04a", {K::money(c)}),
                   LanguageHelper::get("Evt0018Resp04b"), {RA::initMoney(-c)})});
}

// The three answers that sign add a one-week action; refusing does not, and gives energy shards
// along with a loss of fans. The donating answer names the rounded sale sum in its text but
// carries no money action, so the balance is not touched by it.
std::shared_ptr<Event> EventBuilders14to29::getEventAutographs(UserManager& career) {
    const float r = static_cast<float>(K::repInt(career));
    // Two figures that both grow with the reputation are multiplied, so the sum climbs faster than
    // either: 1 * 500 = 500 at the bottom and 25 * 10000 = 250000 at the top.
    const int32_t sale = K::mapCut(r, 0, 99, 1, 25) * K::mapCut(r, 0, 99, 500, 10000);
    // A lambda, so that each answer using it makes its own call for the action.
    const auto week = [] { return RA::initProcessWeeks(1, true); };
    return K::event(
        18, false, LanguageHelper::get("Evt0019"),
        {K::answer("EventAutographSell", LanguageHelper::get("Evt0019Resp01a"),
                   LanguageHelper::get("Evt0019Resp01b"),
                   {RA::initFansRel(0.04f), RA::initMoney(sale), week()}),
         K::answer("EventAutographDonate", LanguageHelper::get("Evt0019Resp02a"),
                   LanguageHelper::get("Evt0019Resp02b", {K::shortMoney(K::roundMoney(sale))}),
                   {RA::initFansRel(0.25f), week()}),
         K::answer("EventAutograph", LanguageHelper::get("Evt0019Resp03a"),
                   LanguageHelper::get("Evt0019Resp03b"), {RA::initFansRel(0.2f), week()}),
         K::answer("EventNo", LanguageHelper::get("Evt0019Resp04a"), LanguageHelper::get("Evt0019Resp04b"),
                   K::joined({RA::initFansRel(-0.2f)},
                             K::shards({"ABILITY_ENERGY_TOTAL", "ABILITY_ENERGY_CAPACITY"}, {3, 2})))});
}

// The transplant price is drawn once for both text and charge, from 100000 to 199999 before
// rounding, and is the only cost in money here. The two shaves change the avatar through a block
// when chosen and differ in the flag they pass and in the fans they bring.
std::shared_ptr<Event> EventBuilders14to29::getEventGoingBald(UserManager&) {
    const int32_t t = K::roundMoney(HelperMaths::randomInt(100000, 200000));
    return K::event(
        19, true, LanguageHelper::get("Evt0020"),
        {K::answer("EventHairTransplant", LanguageHelper::get("Evt0020Resp01a", {K::money(t)}),
                   LanguageHelper::get("Evt0020Resp01b"), {RA::initMoney(-t), RA::initFansRel(0.05f)}),
         K::answer("EventHairShave", LanguageHelper::get("Evt0020Resp02a"),
                   LanguageHelper::get("Evt0020Resp02b"), {RA::initFansRel(0.15f)}, shaveBlock(true)),
         K::answer("EventHairShave", LanguageHelper::get("Evt0020Resp03a"),
                   LanguageHelper::get("Evt0020Resp03b"), {RA::initFansRel(0.1f)}, shaveBlock(false)),
         K::answer("EventNo", LanguageHelper::get("Evt0020Resp04a"), LanguageHelper::get("Evt0020Resp04b"))});
}

// Three answers pay the same c, so the choice between them is about fans: -0.4, +0.15 or +0.05.
// The EventExit answer brings neither money nor fans.
std::shared_ptr<Event> EventBuilders14to29::getEventWomensBoxing(UserManager& career) {
    const int32_t c = K::repMappedMoney(career, 100, 20000);
    return K::event(
        20, false, LanguageHelper::get("Evt0021", {K::money(c)}),
        {K::answer("EventYes", LanguageHelper::get("Evt0021Resp01a"), LanguageHelper::get("Evt0021Resp01b"),
                   {RA::initMoney(c), RA::initFansRel(-0.4f)}),
         K::answer("EventPopular", LanguageHelper::get("Evt0021Resp02a"),
                   LanguageHelper::get("Evt0021Resp02b"), {RA::initMoney(c), RA::initFansRel(0.15f)}),
         K::answer("EventExit", LanguageHelper::get("Evt0021Resp03a"), LanguageHelper::get("Evt0021Resp03b")),
         K::answer("EventNo", LanguageHelper::get("Evt0021Resp04a"), LanguageHelper::get("Evt0021Resp04b"),
                   {RA::initMoney(c), RA::initFansRel(0.05f)})});
}

// What is taken now decides what comes later. Taking 4800 queues nothing, 3000 queues type 23,
// 2000 queues type 22, and taking nothing queues both. The pairs run crosswise: the 3000 answer
// leads to the payout in multiples of 2000, and the 2000 answer to the one in multiples of 3000.
// Keep that in mind when changing an amount or a type number.
std::shared_ptr<Event> EventBuilders14to29::getEventInheritance(UserManager&) {
    return K::event(21, false, LanguageHelper::get("Evt0022"),
                    {K::answer("EventMoneyHold", LanguageHelper::get("Evt0022Resp01Pre", {K::money(4800)}),
                               LanguageHelper::get("Evt0022Resp01Post"), {RA::initMoney(4800)}),
                     K::answer("EventBoxing", LanguageHelper::get("Evt0022Resp02Pre", {K::money(3000)}),
                               LanguageHelper::get("Evt0022Resp02Post"), {RA::initMoney(3000)},
                               [](UserManager& answering) { queueInheritancePayout(answering, 23); }),
                     K::answer("EventMartialArt", LanguageHelper::get("Evt0022Resp03Pre", {K::money(2000)}),
                               LanguageHelper::get("Evt0022Resp03Post"), {RA::initMoney(2000)},
                               [](UserManager& answering) { queueInheritancePayout(answering, 22); }),
                     K::answer("EventNo", LanguageHelper::get("Evt0022Resp04Pre"),
                               LanguageHelper::get("Evt0022Resp04Post"), {}, [](UserManager& answering) {
                                   // The two waits are drawn apart, so the payouts can fall years
                                   // from each other, such as 156 weeks for one and 364 for the
                                   // other.
                                   queueInheritancePayout(answering, 23);
                                   queueInheritancePayout(answering, 22);
                               })});
}

// Queued as type 22 by the inheritance answers that take 2000 or nothing. The draw is 8, 9 or 10,
// so the payout is 24000, 27000 or 30000.
std::shared_ptr<Event> EventBuilders14to29::getEventInheritanceBoxing(UserManager&) {
    const int32_t g = HelperMaths::randomInt(8, 11) * 3000;
    return K::event(22, false, LanguageHelper::get("Evt0023", {K::money(g)}),
                    {K::answer("EventMoneyHold", LanguageHelper::get("Evt0023Resp01Pre"),
                               LanguageHelper::get("Evt0023Resp01Post"), {RA::initMoney(g)}),
                     K::answer("EventNo", LanguageHelper::get("Evt0023Resp02Pre"),
                               LanguageHelper::get("Evt0023Resp02Post"))});
}

// Queued as type 23 by the inheritance answers that take 3000 or nothing. The same draw of 8 to 10
// gives 16000, 18000 or 20000.
std::shared_ptr<Event> EventBuilders14to29::getEventInheritanceMartialArts(UserManager&) {
    const int32_t g = HelperMaths::randomInt(8, 11) * 2000;
    return K::event(23, false, LanguageHelper::get("Evt0024", {K::money(g)}),
                    {K::answer("EventMoneyHold", LanguageHelper::get("Evt0024Resp01Pre"),
                               LanguageHelper::get("Evt0024Resp01Post"), {RA::initMoney(g)}),
                     K::answer("EventNo", LanguageHelper::get("Evt0024Resp02Pre"),
                               LanguageHelper::get("Evt0024Resp02Post"))});
}

// The outcome is drawn before the player decides, so appealing only reveals it, and the fee c is
// taken whatever it is. The added time is worked out from the weeks left when the event is built:
// with 10 weeks, outcome 1 gives 5 and outcome 0 gives 10.
std::shared_ptr<Event> EventBuilders14to29::getEventAppealSuspend(UserManager& career) {
    const int32_t c = K::repMappedMoney(career, 300, 60000);
    const float d = career.userBoxer()->suspendWeeks();
    const int32_t outcome = HelperMaths::randomInt(0, 3);
    platform::logLine("result:%d", outcome);
    // 2 clears the appeal, 1 half fails, 0 fails and doubles the suspension.
    const float added = outcome == 2 ? 0.0f : (outcome == 1 ? d * 0.5f : d);
    // Chosen by the same outcome as the added time; a change to one of the two has to be matched
    // in the other.
    std::string post = outcome == 2   ? LanguageHelper::get("Evt0025Resp01a")
                       : outcome == 1 ? LanguageHelper::get("Evt0025Resp01b")
                                      : LanguageHelper::get("Evt0025Resp01c");
    return K::event(
        24, true, LanguageHelper::get("Evt0025", {K::number(clampedInt(d)), K::money(c)}),
        {K::answer("EventYes", LanguageHelper::get("Evt0025Resp01"), std::move(post),
                   {RA::initMoney(-c), RA::initSuspend(added)}),
         K::answer("EventNo", LanguageHelper::get("Evt0025Resp02"), LanguageHelper::get("Evt0025Resp02a"))});
}

// Only the first answer pays the sum named in the text. The second can give a medal instead, and
// the third has no effect on the career.
std::shared_ptr<Event> EventBuilders14to29::getEventLockerMoneySteal(UserManager& career) {
    const int32_t m = static_cast<int32_t>(K::r2(K::repMappedMoney(career, 400, 20000)));
    // A boxer at the medal cap gets the thanks, not a medal that could not be added.
    K::Actions thanks;
    // At the cap the answer stays on offer with an empty action list, unlike in
    // getEventBuyMedal(), which drops the whole event there.
    if (career.userBoxer()->medals() < UserBoxer::kMaxMedals) thanks.push_back(RA::initMedals(1));
    return K::event(25, false, LanguageHelper::get("Evt0026", {K::money(m)}),
                    {K::answer("EventMoneyHold", LanguageHelper::get("Evt0026Resp01Pre"),
                               LanguageHelper::get("Evt0026Resp01Post"), {RA::initMoney(m)}),
                     K::answer("EventGymOwner", LanguageHelper::get("Evt0026Resp02Pre"),
                               LanguageHelper::get("Evt0026Resp02Post"), thanks),
                     K::answer("EventNo", LanguageHelper::get("Evt0026Resp03Pre"),
                               LanguageHelper::get("Evt0026Resp03Post"))});
}

std::shared_ptr<Event> EventBuilders14to29::getEventSellMedalMoney(UserManager& career) {
    // A medal spent since the roll leaves nothing to sell.
    if (career.userBoxer()->medals() < 1) return nullptr;
    // The offer is drawn from half the class price to just under the full one: class 3 has a price
    // of 300000, so the draw is 150000 to 299999. The same offer is then shown and paid.
    const int32_t price = getMedalPrice(career.userBoxer()->boxingClass());
    const int32_t offer = static_cast<int32_t>(K::r2(HelperMaths::randomInt(price / 2, price)));
    return K::event(
        26, false, LanguageHelper::get("Evt_0028", {K::shortMoney(offer)}),
        {K::answer("Medal", LanguageHelper::get("Evt_0028Resp01Pre"),
                   LanguageHelper::get("Evt_0028Resp01Post"), {RA::initMoney(offer), RA::initMedals(-1)}),
         K::answer("EventNo", LanguageHelper::get("Evt_0028Resp02Pre"),
                   LanguageHelper::get("Evt_0028Resp02Post"))});
}

// Trades a medal for shards instead of money. The number is drawn once, so offence, defence and
// fitness are offered the same amount and the choice is only which group gains.
std::shared_ptr<Event> EventBuilders14to29::getEventSellMedalShards(UserManager& career) {
    // Each of the three trades takes a medal away, so without one there is nothing to offer and
    // the caller gets null.
    if (career.userBoxer()->medals() < 1) return nullptr;
    // Two significant digits of 500 to 624: 500, 510 ... 620 shards.
    const int32_t n = static_cast<int32_t>(K::r2(500 + HelperMaths::randomInt(0, 125)));
    const std::string post = LanguageHelper::get("Evt_0040Resp01Post");
    return K::event(27, false, LanguageHelper::get("Evt_0040"),
                    {K::answer("ShardOff", LanguageHelper::get("Evt_0040Resp01Pre", {K::number(n)}), post,
                               {RA::initOffenseShards(n), RA::initMedals(-1)}),
                     K::answer("ShardDef", LanguageHelper::get("Evt_0040Resp02Pre", {K::number(n)}), post,
                               {RA::initDefenseShards(n), RA::initMedals(-1)}),
                     K::answer("ShardFit", LanguageHelper::get("Evt_0040Resp03Pre", {K::number(n)}), post,
                               {RA::initFitnessShards(n), RA::initMedals(-1)}),
                     K::answer("EventNo", LanguageHelper::get("Evt_0040Resp04Pre"),
                               LanguageHelper::get("Evt_0040Resp04Post"))});
}

// One figure serves both the price shown and the charge. Only the medal cap is tested here, not
// the balance, which is shown beside the price; the refusal costs nothing, so a player who cannot
// pay still has an answer.
std::shared_ptr<Event> EventBuilders14to29::getEventBuyMedal(UserManager& career) {
    // At the medal cap the purchase would take the money and add nothing.
    if (career.userBoxer()->medals() >= UserBoxer::kMaxMedals) return nullptr;
    const int32_t v = static_cast<int32_t>(K::r2(K::repMappedMoney(career, 100000, 1000000)));
    return K::event(
        28, true, LanguageHelper::get("Evt_0029", {K::shortMoney(v), K::shortMoney(K::balance(career))}),
        {K::answer("Medal", LanguageHelper::get("Evt_0029Resp01Pre"),
                   LanguageHelper::get("Evt_0029Resp01Post"), {RA::initMoney(-v), RA::initMedals(1)}),
         K::answer("EventNo", LanguageHelper::get("Evt_0029Resp02Pre"),
                   LanguageHelper::get("Evt_0029Resp02Post"))});
}

// The payoff follows the wage and has no floor, unlike the gift in getEventCharity(). Its amount
// stands only in the second text of the money answer; neither the question nor that answer's first
// text names it. The police answer brings fans and no money, the money answer the reverse.
std::shared_ptr<Event> EventBuilders14to29::getEventRivalTakingDrugs(UserManager& career) {
    const int32_t b = static_cast<int32_t>(K::r2(K::wage(career)));
    return K::event(29, false, LanguageHelper::get("Evt_0030"),
                    {K::answer("EventPolice", LanguageHelper::get("Evt_0030Resp01Pre"),
                               LanguageHelper::get("Evt_0030Resp01Post"), {RA::initFansRel(0.2f)}),
                     K::answer("EventMoneyHold", LanguageHelper::get("Evt_0030Resp02Pre"),
                               LanguageHelper::get("Evt_0030Resp02Post", {K::money(b)}), {RA::initMoney(b)}),
                     K::answer("EventNo", LanguageHelper::get("Evt_0030Resp03Pre"),
                               LanguageHelper::get("Evt_0030Resp03Post"))});
}

}  // namespace velmora
