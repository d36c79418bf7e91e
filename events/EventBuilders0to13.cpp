// Builders of event types 0 to 13.
#include "events/EventBuilders0to13.h"

#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/Endorsement.h"
#include "career/SafeConvert.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsementEntry.h"
#include "career/UserEndorsements.h"
#include "career/UserInvestments.h"
#include "career/UserManager.h"
#include "events/EventKit.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"

namespace velmora {

using K = EventKit;
using RA = ResponseAction;

namespace {

// The parents' gift unlocks an endorsement slot only while one is still locked, so the
// answer never shows a gain that cannot happen.
K::Actions withSlotUnlock(const UserManager& career, K::Actions actions) {
    // Checked while the event is built, not when the answer is chosen. The list comes in by value,
    // so the caller's own effects stay first and the unlock, when there is one, goes last.
    if (!career.userEndorsements()->isMaxSlotsUnlocked()) actions.push_back(RA::initUnlockEndorseSlot());
    return actions;
}

// The bracketed list of a training pick: the ability's name and its bar ("3/8").
std::vector<std::string> abilityProgress(const UserManager& career, const std::string& key) {
    // A key that has no level gives null here, and both figures then fall back to 0, so the text
    // reads "0/0".
    const AbilityLevel* level = career.userBoxer()->abilities()->getAbility(key);
    const int32_t shards = level ? level->currentShards() : 0;
    const int32_t bar = level ? level->getMaxShardsForCurrentLevel() : 0;
    return {K::abilityName(key), std::to_string(shards) + "/" + std::to_string(bar)};
}

}  // namespace

// Needs nothing from the career, so the parameter is unnamed; it stays to keep the signature
// shared by the builders that take only a career.
std::shared_ptr<Event> EventBuilders0to13::getEventIntro(UserManager&) {
    return K::event(
        0, false, LanguageHelper::get("Evt0001"),
        {K::answer("EventYes", LanguageHelper::get("Evt0001Resp01a"), LanguageHelper::get("Evt0001Resp01b"),
                   {RA::initMoney(5000)}),
         K::answer("EventNo", LanguageHelper::get("Evt0001Resp02a"), LanguageHelper::get("Evt0001Resp02b"))});
}

// Turns up to three offered contracts into answers and adds a refusal, which keeps the event
// within four answers. Accepting runs a block instead of a list of actions, because the contract
// object itself has to be handed over.
std::shared_ptr<Event> EventBuilders0to13::getEventEndorsement(UserManager& career) {
    auto offers = career.userEndorsements()->getOfferedEndorsements(3);
    // No offers means no event, so a caller has to cope with null.
    if (!offers) return nullptr;
    std::vector<K::Answer> answers;
    for (const UserEndorsements::EntryPtr& offer : *offers) {
        // Null entries are passed over without using up a place, and once three answers stand the
        // rest of the list is skipped.
        if (!offer || answers.size() == 3) continue;
        const Endorsement* endorsement = offer->getEndorsement();
        // An offer whose endorsement is missing still gets an answer, with an empty title and,
        // below, the EventYes icon; both uses of the pointer need the check.
        const std::string title = endorsement ? endorsement->title() : "";
        // The division by 4 drops the remainder: 26 weeks shows as 6.
        const std::string pre = LanguageHelper::get(
            "Evt0002Resp01a",
            {title, K::shortMoney(offer->moneyPerWeek()), K::number(offer->weeksRemaining() / 4)});
        // The offer is a new contract, not yet the career's; the slots it needs are looked
        // up in the career that answers, when it answers.
        answers.push_back(K::answer(
            endorsement ? endorsement->icon() : "EventYes", pre, LanguageHelper::get("Evt0002Resp01b"), {},
            [offer](UserManager& answering) { answering.userEndorsements()->giveEndorsement(offer); }));
    }
    // Added after the loop, so the refusal is last and is there even when every offer was null.
    answers.push_back(
        K::answer("EventNo", LanguageHelper::get("Evt0002Resp02a"), LanguageHelper::get("Evt0002Resp02a")));
    return K::event(1, false, LanguageHelper::get("Evt0002"), std::move(answers));
}

// One figure serves both the text and the deduction, so the sum the player reads is the sum that
// is taken.
std::shared_ptr<Event> EventBuilders0to13::getEventScam1(UserManager& career) {
    const int32_t r = K::roundMoney(K::wage(career));
    return K::event(
        2, false, LanguageHelper::get("Evt0003", {career.userBoxer()->getName(), K::money(r)}),
        {K::answer("EventYes", LanguageHelper::get("Evt0003Resp01a"), LanguageHelper::get("Evt0003Resp01b"),
                   {RA::initMoney(-r)}),
         K::answer("EventNo", LanguageHelper::get("Evt0003Resp02a"), LanguageHelper::get("Evt0003Resp02b"))});
}

// Every answer takes money: r, 60 or 40. The validateCost flag is false, so Event::validate()
// passes this event without looking for a free answer.
std::shared_ptr<Event> EventBuilders0to13::getEventScam2(UserManager& career) {
    const int32_t r = K::roundMoney(K::wage(career));
    // The virus scan leaves the machine infected one time in four, drawn when it is chosen.
    auto scanBlock = [](UserManager& answering) {
        // followUp() only makes a block; the second pair of brackets runs it on the career that
        // answers and queues type 4 for three weeks later. The 40 is taken and the same text is
        // used whichever way the draw goes.
        if (HelperMaths::oneInXChance(4)) K::followUp(4, 3)(answering);
    };
    return K::event(3, false, LanguageHelper::get("Evt0004", {career.userBoxer()->getName(), K::money(r)}),
                    {K::answer("EventYes", LanguageHelper::get("Evt0004Resp01a"),
                               LanguageHelper::get("Evt0004Resp01b"), {RA::initMoney(-r)}),
                     K::answer("EventNo", LanguageHelper::get("Evt0004Resp02a"),
                               LanguageHelper::get("Evt0004Resp02b"), {RA::initMoney(-60)}),
                     K::answer("EventVirusScan", LanguageHelper::get("Evt0004Resp03a"),
                               LanguageHelper::get("Evt0004Resp03b"), {RA::initMoney(-40)}, scanBlock)});
}

// Sequel to getEventScam2(), queued as type 4 by its virus scan. The answers trade money against
// fans: 6000 with a gain of 0.1, or no money with a loss of 0.2 or 0.3.
std::shared_ptr<Event> EventBuilders0to13::getEventScam2a(UserManager&) {
    return K::event(
        4, false, LanguageHelper::get("Evt0005"),
        {K::answer("EventClinic", LanguageHelper::get("Evt0005Resp01a"),
                   LanguageHelper::get("Evt0005Resp01b"), {RA::initMoney(-6000), RA::initFansRel(0.1f)}),
         K::answer("EventHacker", LanguageHelper::get("Evt0005Resp02a"),
                   LanguageHelper::get("Evt0005Resp02b"), {RA::initFansRel(-0.2f)}),
         K::answer("EventNoPc", LanguageHelper::get("Evt0005Resp03a"), LanguageHelper::get("Evt0005Resp03b"),
                   {RA::initFansRel(-0.3f)})});
}

// Each stake is written three times: in the text, in the deduction and as the string handed to the
// follow-up. The three must agree, since getEventStartupCompanyResult() works out the payout from
// the stake it is given. The result comes 52 weeks later as type 6.
std::shared_ptr<Event> EventBuilders0to13::getEventStartupCompany(UserManager& career) {
    const int64_t balance = K::balance(career);
    // The limit is the smaller stake. With a balance of 100000 the event is built and lists the
    // 150000 answer beside the 75000 one.
    if (balance < 75000) return nullptr;
    return K::event(5, true, LanguageHelper::get("Evt0006", {K::money(balance)}),
                    {K::answer("EventMoneyGive", LanguageHelper::get("Evt0006Resp01a", {K::money(150000)}),
                               LanguageHelper::get("Evt0006Resp01b"), {RA::initMoney(-150000)},
                               K::followUp(6, 52, "150000")),
                     K::answer("EventMoneyGive", LanguageHelper::get("Evt0006Resp02a", {K::money(75000)}),
                               LanguageHelper::get("Evt0006Resp02b"), {RA::initMoney(-75000)},
                               K::followUp(6, 52, "75000")),
                     K::answer("EventMoneyHold", LanguageHelper::get("Evt0006Resp03a"),
                               LanguageHelper::get("Evt0006Resp03b"))});
}

// The stake was taken when the first event was answered, so the payout is the whole sum returned,
// not just the profit. A failed company still gives back 50 to 90 percent: 75000 at f = -0.4 pays
// 45000, while a success at f = 0.5 pays 112500.
std::shared_ptr<Event> EventBuilders0to13::getEventStartupCompanyResult(UserManager&, int32_t invested) {
    const bool success = HelperMaths::randomBoolean();
    const float f = success ? HelperMaths::randomFloat(0.2f, 1.0f) : HelperMaths::randomFloat(-0.5f, -0.1f);
    // The sum is made in double because the stake plus its gain could pass the int32_t range; the
    // outer clampedInt() then brings it back into range.
    const int32_t payout =
        clampedInt(static_cast<double>(invested) + clampedInt(f * static_cast<float>(invested)));
    const std::vector<std::string> amounts = {K::money(invested), K::money(payout)};
    return K::event(
        6, false,
        success ? LanguageHelper::get("Evt0007a", amounts) : LanguageHelper::get("Evt0007b", amounts),
        {K::answer("EventMoneyHold", LanguageHelper::get("Evt0007Resp01a"),
                   LanguageHelper::get("Evt0007Resp01b"), {RA::initMoney(payout)})});
}

// The gift follows the wage, with a floor of 50. Refusing takes fans but no money, and that is the
// free answer the set validateCost flag asks for.
std::shared_ptr<Event> EventBuilders0to13::getEventCharity(UserManager& career) {
    int32_t d = static_cast<int32_t>(K::r2(K::wage(career)));
    if (d <= 50) d = 50;
    // The whole-number division comes first: the smallest gift of 50 hands 25 to roundMoney().
    const int32_t h = K::roundMoney(d / 2);
    return K::event(
        7, true, LanguageHelper::get("Evt0008", {K::money(K::balance(career))}),
        {K::answer("EventMoneyGive", LanguageHelper::get("Evt0008Resp01a", {K::money(d)}),
                   LanguageHelper::get("Evt0008Resp01b"), {RA::initFansRel(0.15f), RA::initMoney(-d)}),
         K::answer("EventMoneyGive", LanguageHelper::get("Evt0008Resp02a", {K::money(h)}),
                   LanguageHelper::get("Evt0008Resp02b"), {RA::initFansRel(0.05f), RA::initMoney(-h)}),
         K::answer("EventMoneyHold", LanguageHelper::get("Evt0008Resp03a"),
                   LanguageHelper::get("Evt0008Resp03b"), {RA::initFansRel(-0.1f)})});
}

// Each ability is drawn once and kept, since its key is needed for both the progress text and the
// action; a second draw could name one ability and give the shards to another. All four answers
// give the same n, so the choice is only which ability gains.
std::shared_ptr<Event> EventBuilders0to13::getEventTrainingPick1(UserManager& career) {
    const std::string def =
        HelperMaths::pickRandomFromArray(BoxingAbilities::listOfDefenseAbilityKeys(false), 1).at(0);
    const std::string fit =
        HelperMaths::pickRandomFromArray(BoxingAbilities::listOfEnergyAbilityKeys(false), 1).at(0);
    // Both offence keys come from one draw of two, and at(1) below throws if fewer come back.
    const auto off = HelperMaths::pickRandomFromArray(BoxingAbilities::listOfOffenceAbilityKeys(false), 2);
    const int32_t n = K::mapCut(static_cast<float>(K::repInt(career)), 10, 99, 5, 30);
    return K::event(
        8, false, LanguageHelper::get("Evt0009"),
        {K::answer("ShardDef", LanguageHelper::get("Evt0009Resp01a", abilityProgress(career, def)),
                   LanguageHelper::get("Evt0009Resp01b"), {RA::initAbility(def, n)}),
         K::answer("ShardFit", LanguageHelper::get("Evt0009Resp02a", abilityProgress(career, fit)),
                   LanguageHelper::get("Evt0009Resp02b"), {RA::initAbility(fit, n)}),
         K::answer("ShardOff", LanguageHelper::get("Evt0009Resp03a", abilityProgress(career, off.at(0))),
                   LanguageHelper::get("Evt0009Resp03b"), {RA::initAbility(off.at(0), n)}),
         K::answer("ShardOff", LanguageHelper::get("Evt0009Resp04a", abilityProgress(career, off.at(1))),
                   LanguageHelper::get("Evt0009Resp04b"), {RA::initAbility(off.at(1), n)})});
}

// The prices are fixed and stand twice, in the text and in the action, so a new price has to go in
// both places. House and car can also open an endorsement slot, the television cannot. The flowers
// lose fans but cost no money, so a player with an empty balance can still answer.
std::shared_ptr<Event> EventBuilders0to13::getEventParentsGift(UserManager& career) {
    return K::event(
        9, true, LanguageHelper::get("Evt0010", {K::money(K::balance(career))}),
        {K::answer("EventHouse", LanguageHelper::get("Evt0010Resp01a", {K::money(250000)}),
                   LanguageHelper::get("Evt0010Resp01b"),
                   withSlotUnlock(career, {RA::initMoney(-250000), RA::initFansRel(0.4f)})),
         K::answer("EventCar", LanguageHelper::get("Evt0010Resp02a", {K::money(40000)}),
                   LanguageHelper::get("Evt0010Resp02b"),
                   withSlotUnlock(career, {RA::initMoney(-40000), RA::initFansRel(0.2f)})),
         K::answer("EventTv", LanguageHelper::get("Evt0010Resp03a", {K::money(1500)}),
                   LanguageHelper::get("Evt0010Resp03b"), {RA::initMoney(-1500), RA::initFansRel(0.1f)}),
         K::answer("EventFlowers", LanguageHelper::get("Evt0010Resp04a", {K::money(0)}),
                   LanguageHelper::get("Evt0010Resp04b"), {RA::initFansRel(-0.2f)})});
}

// The player pays half of what repairing everything costs, and the text shows both the half and
// the full price. The same draw picks the closing text and decides the actions, so the text cannot
// report a repair that did not take place.
std::shared_ptr<Event> EventBuilders0to13::getEventInvestRepair(UserManager& career) {
    // One time in five the repairer takes the money and does nothing.
    const bool crook = HelperMaths::oneInXChance(5);
    // Clamped because the amounts used from here on are int32_t.
    const int32_t cost = clampedInt(static_cast<double>(career.userInvestments()->getRepairAllCost()));
    const int32_t half = K::roundMoney(cost / 2);
    // The charge goes in whether or not the repair does.
    K::Actions paid = {RA::initMoney(-half)};
    if (!crook) paid.push_back(RA::initRepairInvestments());
    return K::event(
        10, true, LanguageHelper::get("Evt0011", {K::money(half), K::money(cost)}),
        {K::answer("EventYes", LanguageHelper::get("Evt0011Resp01a"),
                   crook ? LanguageHelper::get("Evt0011Resp01c") : LanguageHelper::get("Evt0011Resp01b"),
                   paid),
         K::answer("EventNo", LanguageHelper::get("Evt0011Resp02a"), LanguageHelper::get("Evt0011Resp02b"))});
}

// Both video answers pay the same d and differ only in the sequel queued for four weeks later,
// type 12 or type 13. Turning the offer down gives shards instead of money.
std::shared_ptr<Event> EventBuilders0to13::getEventMusicVideo(UserManager& career) {
    int32_t d = static_cast<int32_t>(K::r2(K::wage(career) / 2));
    // A floor under the fee: half of a 1200 wage is 600, so the fee becomes 1000.
    if (d <= 1000) d = 1000;
    return K::event(
        11, false, LanguageHelper::get("Evt0012", {K::money(d)}),
        {K::answer("EventBaby", LanguageHelper::get("Evt0012Resp01a"), LanguageHelper::get("Evt0012Resp01b"),
                   {RA::initMoney(d)}, K::followUp(12, 4)),
         K::answer("EventVideo", LanguageHelper::get("Evt0012Resp02a"), LanguageHelper::get("Evt0012Resp02b"),
                   {RA::initMoney(d)}, K::followUp(13, 4)),
         K::answer("EventNo", LanguageHelper::get("Evt0012Resp03a"), LanguageHelper::get("Evt0012Resp03b"),
                   {RA::initDefenseShards(5), RA::initFitnessShards(5), RA::initOffenseShards(10)})});
}

// Reached from the EventBaby answer of getEventMusicVideo(). A single answer leaves nothing to
// decline. The upper bound of randomInt() is exclusive, so the draw is 150000 to 499999 before
// rounding.
std::shared_ptr<Event> EventBuilders0to13::getEventMusicVideoBaby(UserManager&) {
    const int32_t q = K::roundMoney(HelperMaths::randomInt(150000, 500000));
    return K::event(
        12, false, LanguageHelper::get("Evt0013"),
        {K::answer("EventMoneyGive", LanguageHelper::get("Evt0013Resp01a"),
                   LanguageHelper::get("Evt0013Resp01b"), {RA::initMoney(q), RA::initFansRel(-0.3f)})});
}

// The other sequel, reached from the EventVideo answer, also with a single answer. It makes no
// draw and reads nothing from the career.
std::shared_ptr<Event> EventBuilders0to13::getEventMusicVideoNoBaby(UserManager&) {
    return K::event(13, false, LanguageHelper::get("Evt0014"),
                    {K::answer("EventYes", LanguageHelper::get("Evt0014Resp01a"),
                               LanguageHelper::get("Evt0014Resp01b"), {RA::initFansRel(0.15f)})});
}

}  // namespace velmora
