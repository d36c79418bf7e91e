// Builders of event types 30 to 39.
#include "events/EventBuilders30to39.h"

#include <algorithm>

#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "career/UserTraining.h"
#include "events/EventKit.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"

namespace velmora {

using K = EventKit;
using RA = ResponseAction;

namespace {

// The texts of the two blackmail stories, which differ only in their keys.
struct BlackmailKeys {
    const char* text;
    const char* payPre;
    const char* payPost;
    const char* lawPre;
    // One coin flip picks between the won and the lost text, and the same flip decides whether the
    // lost penalties are added.
    const char* lawPostWon;
    const char* lawPostLost;
    const char* uploadPre;
    const char* uploadPost;
    const char* refusePre;
    const char* refusePost;
    // Passed to initSuspend as weeks. These also differ between the stories, 3 and 6 in
    // kBlackmailMan and 4 and 8 in kBlackmailWoman, so refusing costs twice the time of a lost
    // case.
    float lostSuspension;
    float refusedSuspension;
};

// The values fill the struct by position. Ten of them are plain string pointers, so two keys in
// the wrong order still compile and would show the wrong text.
constexpr BlackmailKeys kBlackmailMan = {LanguageHelper::key("Evt_0041"),
                                         LanguageHelper::key("Evt_0041Resp01Pre"),
                                         LanguageHelper::key("Evt_0041Resp01Post"),
                                         LanguageHelper::key("Evt_0041Resp02Pre"),
                                         LanguageHelper::key("Evt_0041Resp02PostA"),
                                         LanguageHelper::key("Evt_0041Resp02PostB"),
                                         LanguageHelper::key("Evt_0041Resp03Pre"),
                                         LanguageHelper::key("Evt_0041Resp03Post"),
                                         LanguageHelper::key("Evt_0041Resp04Pre"),
                                         LanguageHelper::key("Evt_0041Resp04Post"),
                                         3.0f,
                                         6.0f};

constexpr BlackmailKeys kBlackmailWoman = {LanguageHelper::key("Evt_0042"),
                                           LanguageHelper::key("Evt_0042Resp01Pre"),
                                           LanguageHelper::key("Evt_0042Resp01Post"),
                                           LanguageHelper::key("Evt_0042Resp02Pre"),
                                           LanguageHelper::key("Evt_0042Resp02PostA"),
                                           LanguageHelper::key("Evt_0042Resp02PostB"),
                                           LanguageHelper::key("Evt_0042Resp03Pre"),
                                           LanguageHelper::key("Evt_0042Resp03Post"),
                                           LanguageHelper::key("Evt_0042Resp04Pre"),
                                           LanguageHelper::key("Evt_0042Resp04Post"),
                                           4.0f,
                                           8.0f};

// The whole outcome is settled while the event is built: the amounts, the result in court and the
// matching text are fixed before the player chooses. Both stories come out as type 39, so the type
// alone does not tell them apart.
std::shared_ptr<Event> blackmail(const UserManager& career, const BlackmailKeys& keys) {
    const int32_t wage = K::wage(career);
    const int32_t pay = static_cast<int32_t>(K::r2(static_cast<int32_t>(static_cast<float>(wage) * 0.5f)));
    const int32_t law = static_cast<int32_t>(K::r2(wage));
    const bool lawWins = HelperMaths::randomBoolean();
    // Going to law costs the same whether the case is won or lost, so the payment starts the list
    // and a lost case adds to it.
    K::Actions lawActions = {RA::initMoney(-law)};
    if (!lawWins) {
        lawActions.push_back(RA::initFansRel(-0.5f));
        lawActions.push_back(RA::initSuspend(keys.lostSuspension));
    }
    return K::event(
        39, true, LanguageHelper::get(keys.text),
        {K::answer("EventMoneyGive", LanguageHelper::get(keys.payPre, {K::money(pay)}),
                   LanguageHelper::get(keys.payPost), {RA::initMoney(-pay)}),
         K::answer("EventLaw", LanguageHelper::get(keys.lawPre, {K::money(law)}),
                   LanguageHelper::get(lawWins ? keys.lawPostWon : keys.lawPostLost), lawActions),
         K::answer("EventUpload", LanguageHelper::get(keys.uploadPre), LanguageHelper::get(keys.uploadPost),
                   {RA::initFansRel(-0.4f)}),
         K::answer("EventNo", LanguageHelper::get(keys.refusePre), LanguageHelper::get(keys.refusePost),
                   {RA::initFansRel(-0.6f), RA::initSuspend(keys.refusedSuspension)})});
}

// The penalty of a failed drug test: the fine, the suspension and the fans' anger.
K::Actions drugPenalty(int32_t fine, float weeks, float fanLoss) {
    // Callers pass the fine and the fan loss as positive amounts and the signs are turned here. A
    // fine of 2000 with 6 weeks and 0.35 becomes initFine(-2000), initSuspend(6) and
    // initFansRel(-0.35).
    return {RA::initFine(-fine), RA::initSuspend(weeks), RA::initFansRel(-fanLoss)};
}

}  // namespace

std::shared_ptr<Event> EventBuilders30to39::getEventFreeDrugs(UserManager&) {
    // The pill is drawn now and carried inside the answer, so building the event again may offer
    // another one.
    const int32_t pill = HelperMaths::randomInt(0, 6);
    return K::event(
        30, false, LanguageHelper::get("Evt0031"),
        {K::answer("RewardDrugs", LanguageHelper::get("Evt0031Resp01a"),
                   LanguageHelper::get("Evt0031Resp01b"), {RA::initDrug(pill)}),
         K::answer("EventNo", LanguageHelper::get("Evt0031Resp02a"), LanguageHelper::get("Evt0031Resp02b"))});
}

std::shared_ptr<Event> EventBuilders30to39::getEventThanksForPlaying(UserManager&) {
    return K::event(31, false, LanguageHelper::get("Evt_0032"),
                    {K::answer("ShardFit", LanguageHelper::get("Evt_0032Resp01Pre"),
                               LanguageHelper::get("Evt_0032Resp01Post"), {RA::initFitnessShards(50)}),
                     K::answer("ShardDef", LanguageHelper::get("Evt_0032Resp02Pre"),
                               LanguageHelper::get("Evt_0032Resp02Post"), {RA::initDefenseShards(50)}),
                     K::answer("ShardOff", LanguageHelper::get("Evt_0032Resp03Pre"),
                               LanguageHelper::get("Evt_0032Resp03Post"), {RA::initOffenseShards(50)})});
}

std::shared_ptr<Event> EventBuilders30to39::getEventSparAggression(UserManager& career) {
    // The two injuries are drawn separately from overlapping ranges, so the middle answer can cost
    // as many weeks as the hardest one.
    const int32_t hardInjury = HelperMaths::randomInt(2, 4);
    const int32_t mediumInjury = HelperMaths::randomInt(1, 3);
    const auto k = K::shuffled(K::allKeys(career));
    // The prizes grow with the shard maximum for the career's rep, and the floors keep low careers
    // from getting nothing. A maximum of 100 gives 50, 25, 12 and 8; a maximum of 0 gives 10, 6, 4
    // and 2.
    const int32_t m = AbilityLevel::getMaxShardsForLevel(K::repInt(career));
    const int32_t a = std::max(m / 2, 10);
    const int32_t b = std::max(a / 2, 6);
    const int32_t c = std::max(a / 4, 4);
    const int32_t d = std::max(a / 6, 2);
    // The min keeps the end of the copy inside k when there are fewer than six abilities; stepping
    // past k.end() would be undefined.
    const std::vector<std::string> six(k.begin(), k.begin() + std::min<size_t>(6, k.size()));
    // The three sparring answers share one key order, so a harder round gives more of the same
    // abilities. With a maximum of 100 they hand out 115, 57 and 28 shards in total, and the
    // mildest one carries no injury.
    return K::event(
        32, false, LanguageHelper::get("Evt_0033"),
        {K::answer(
             "Battery5", LanguageHelper::get("Evt_0033Resp01Pre"), LanguageHelper::get("Evt_0033Resp01Post"),
             K::joined({RA::initInjury(static_cast<float>(hardInjury))}, K::shards(six, {a, b, c, c, d, d}))),
         K::answer(
             "Battery3", LanguageHelper::get("Evt_0033Resp02Pre"), LanguageHelper::get("Evt_0033Resp02Post"),
             K::joined({RA::initInjury(static_cast<float>(mediumInjury))}, K::shards(six, {b, c, c, d}))),
         K::answer("Battery1", LanguageHelper::get("Evt_0033Resp03Pre"),
                   LanguageHelper::get("Evt_0033Resp03Post"), K::shards(six, {c, d, d})),
         K::answer("EventNo", LanguageHelper::get("Evt_0033Resp04Pre"),
                   LanguageHelper::get("Evt_0033Resp04Post"))});
}

std::shared_ptr<Event> EventBuilders30to39::getEventCpuGame(UserManager& career) {
    const float a = HelperMaths::randomFloat0to1();
    const float b = HelperMaths::randomFloat0to1();
    const float c = HelperMaths::randomFloat0to1();
    const int32_t wage = K::wage(career);
    const int32_t small = static_cast<int32_t>(K::r2(wage / 2));
    const int32_t medium = static_cast<int32_t>(K::r2(wage));
    // The doubling is done in 64 bits, because two wages may not fit in 32.
    const int32_t large = static_cast<int32_t>(K::r2(int64_t{2} * wage));
    // Each chest's prize is settled now; the button always names it, only a winner pays.
    const auto chest = [](const char* icon, int32_t amount, bool wins, std::string losePost) {
        // The three chests share one button text and differ in the amount put into it. A losing
        // chest has an empty action list, so trying one costs nothing.
        return K::answer(icon, LanguageHelper::get("Evt_0034Resp01Pre", {K::money(amount)}),
                         wins ? LanguageHelper::get("Evt_0034Resp01Post") : std::move(losePost),
                         wins ? K::Actions{RA::initMoney(amount)} : K::Actions{});
    };
    // The win limits fall as the prizes rise: 0.9 for half a wage, 0.6 for one and 0.33 for two.
    // With even rolls from 0 to 1 that averages 0.45, 0.6 and 0.66 of a wage. The rolls are
    // separate, so several chests may win, or none.
    return K::event(
        33, false, LanguageHelper::get("Evt_0034"),
        {chest("TreasureChestSmall", small, a < 0.9f, LanguageHelper::get("Evt_0034Resp02Post")),
         chest("TreasureChestMedium", medium, b < 0.6f, LanguageHelper::get("Evt_0034Resp03Post")),
         chest("TreasureChestLarge", large, c < 0.33f, LanguageHelper::get("Evt_0034Resp04Post")),
         K::answer("EventNo", LanguageHelper::get("Evt_0034Resp04Pre"),
                   LanguageHelper::get("Evt_0034Resp05Post"))});
}

std::shared_ptr<Event> EventBuilders30to39::getEventDrugTest(UserManager& career) {
    // Read once, at build time; drugs taken or worn off before the player answers do not alter the
    // event.
    const int32_t inSystem = career.userBoxer()->training()->getDrugsInSystem();
    // Fine, weeks and fan loss work from this clamped value. With 3 in the system the full ban is
    // 6 weeks and the fine two wages; with 60 it is 52 weeks and eight wages.
    const int32_t d = std::clamp(inSystem, 6, 52);
    const int32_t wage = K::wage(career);
    const auto fd = static_cast<float>(d);
    const int32_t fine = static_cast<int32_t>(
        K::r2(K::mapCut(fd, 6, 52, 2.0f * static_cast<float>(wage), 8.0f * static_cast<float>(wage))));
    const float fanLoss = HelperMaths::map(fd, 6, 52, 0.35f, 0.8f);
    const int32_t bribe = static_cast<int32_t>(K::r2(wage));
    std::string testPost;
    // The text goes by the raw amount, since the clamped one would hide 0 to 5. Order matters, as
    // each test relies on the ones above having failed: 3 to 6 gives PostD, 7 to 10 PostE and more
    // than that PostF.
    if (inSystem <= 0)
        testPost = LanguageHelper::get("Evt_0035Resp01PostA");
    else if (inSystem == 1)
        testPost = LanguageHelper::get("Evt_0035Resp01PostB");
    else if (inSystem == 2)
        testPost = LanguageHelper::get("Evt_0035Resp01PostC");
    else if (inSystem <= 6)
        testPost = LanguageHelper::get("Evt_0035Resp01PostD");
    else if (inSystem <= 10)
        testPost = LanguageHelper::get("Evt_0035Resp01PostE");
    else
        testPost = LanguageHelper::get("Evt_0035Resp01PostF");
    // The limit of 2 must stay in step with the texts above: PostA to PostC come without a
    // penalty, PostD to PostF with the full one.
    auto test = K::answer("EventDrugTest", LanguageHelper::get("Evt_0035Resp01Pre"), std::move(testPost),
                          inSystem <= 2 ? K::Actions{} : drugPenalty(fine, fd, fanLoss));
    // This flip ignores what is in the system. A turned-down bribe brings the full penalty even at
    // 0, worked out as if it were 6, but the bribe money itself is not taken.
    const bool bribeTaken = HelperMaths::randomBoolean();
    const std::string bribePre = LanguageHelper::get("Evt_0035Resp03Pre", {K::shortMoney(bribe)});
    // Refusing the test costs the full fine but half the weeks and half the fan loss. The weeks
    // are halved as whole numbers: 7 becomes 3 and 52 becomes 26.
    return K::event(
        34, false, LanguageHelper::get("Evt_0035"),
        {test,
         K::answer("EventNo", LanguageHelper::get("Evt_0035Resp02Pre"),
                   LanguageHelper::get("Evt_0035Resp02Post"),
                   drugPenalty(fine, static_cast<float>(d / 2), fanLoss / 2)),
         bribeTaken ? K::answer("EventMoneyGive", bribePre, LanguageHelper::get("Evt_0035Resp03PostA"),
                                {RA::initMoney(-bribe)})
                    : K::answer("EventMoneyGive", bribePre, LanguageHelper::get("Evt_0035Resp03PostB"),
                                drugPenalty(fine, fd, fanLoss))});
}

std::shared_ptr<Event> EventBuilders30to39::getEventTaxDodge(UserManager& career) {
    const int32_t wage = K::wage(career);
    const int32_t cost = static_cast<int32_t>(K::r2(wage / 2));
    const int32_t gain = static_cast<int32_t>(K::r2(int64_t{4} * wage));
    // Half the time the tax office finds out, half a year to a year later, and bills the
    // gain as it was when the scheme was offered.
    auto caught = [gain](UserManager& answering) {
        // This roll happens when the player says yes, not while the event is built. The gain is
        // captured by value because the block outlives this function, and it travels as text to
        // type 36. followUp returns a callable, which is run at once with the answering career.
        if (HelperMaths::randomBoolean())
            K::followUp(36, HelperMaths::randomInt(26, 53), std::to_string(gain))(answering);
    };
    return K::event(35, true, LanguageHelper::get("Evt_0036", {K::money(cost), K::money(gain)}),
                    {K::answer("EventYes", LanguageHelper::get("Evt_0036Resp01Pre"),
                               LanguageHelper::get("Evt_0036Resp01Post"),
                               {RA::initMoney(-cost), RA::initMoney(gain)}, caught),
                     K::answer("EventNo", LanguageHelper::get("Evt_0036Resp02Pre"),
                               LanguageHelper::get("Evt_0036Resp02Post"))});
}

// The gain comes from the caller and not from today's wage, so a raise in between does not change
// the bill.
std::shared_ptr<Event> EventBuilders30to39::getEventTaxDodgeCaught(UserManager&, int32_t gain) {
    // A quarter of the gain on top of paying it back: a gain of 4000 costs 4000 plus a fine of
    // 1000, before r2. There is no other answer.
    const int32_t fine = static_cast<int32_t>(K::r2(gain / 4));
    return K::event(
        36, false, LanguageHelper::get("Evt_0037", {K::money(gain), K::money(fine)}),
        {K::answer("EventMoneyGive", LanguageHelper::get("Evt_0037Resp01Pre"),
                   LanguageHelper::get("Evt_0037Resp01Post"), {RA::initMoney(-gain), RA::initFine(-fine)})});
}

std::shared_ptr<Event> EventBuilders30to39::getEventAssholeInGym(UserManager&) {
    const auto o = HelperMaths::pickRandomFromArray(BoxingAbilities::listOfOffenceAbilityKeys(false), 3);
    // The two EventBoxing answers give 5 shards of a fixed ability and move the fans in opposite
    // directions; EventNo leaves the fans alone and gives 17 shards spread over three abilities.
    return K::event(37, false, LanguageHelper::get("Evt_0038"),
                    {K::answer("EventBoxing", LanguageHelper::get("Evt_0038Resp01Pre"),
                               LanguageHelper::get("Evt_0038Resp01Post"),
                               {RA::initFansRel(-0.2f), RA::initAbility("ABILITY_HAYMAKER_ENERGY", 5)}),
                     K::answer("EventBoxing", LanguageHelper::get("Evt_0038Resp02Pre"),
                               LanguageHelper::get("Evt_0038Resp02Post"),
                               {RA::initFansRel(0.1f), RA::initAbility("ABILITY_JAB_ENERGY", 5)}),
                     K::answer("EventNo", LanguageHelper::get("Evt_0038Resp03Pre"),
                               LanguageHelper::get("Evt_0038Resp03Post"), K::shards(o, {10, 5, 2}))});
}

std::shared_ptr<Event> EventBuilders30to39::getEventTrainingFight(UserManager& career) {
    // One draw of five serves the four answers, so they differ in amount and injury but not in
    // which abilities grow.
    const auto k = HelperMaths::pickRandomFromArray(K::allKeys(career), 5);
    const int32_t veryHardInjury = HelperMaths::randomInt(1, 3);
    const int32_t hardInjury = HelperMaths::randomInt(1, 2);
    const bool mediumHurts = HelperMaths::randomInt(0, 2) == 1;
    const int32_t s = K::mapCut(static_cast<float>(K::repInt(career)), 0, 99, 10, 50);
    // Whole-number tenths: s of 37 gives b of 3, so the hardest answer pays 37, 24, 15, 9 and 6
    // and the easiest 9, 6, 3, 3 and 3. The lower end of 10 for s keeps b at 1 or more.
    const int32_t b = s / 10;
    const auto injury = [](int32_t weeks) { return K::Actions{RA::initInjury(static_cast<float>(weeks))}; };
    return K::event(
        38, false, LanguageHelper::get("Evt_0039"),
        {K::answer("EventVeryHard", LanguageHelper::get("Evt_0039Resp01Pre"),
                   LanguageHelper::get("Evt_0039Resp01Post"),
                   K::joined(K::shards(k, {s, 8 * b, 5 * b, 3 * b, 2 * b}), injury(veryHardInjury))),
         K::answer("EventHard", LanguageHelper::get("Evt_0039Resp02Pre"),
                   LanguageHelper::get("Evt_0039Resp02Post"),
                   K::joined(K::shards(k, {8 * b, 5 * b, 3 * b, 2 * b, 2 * b}), injury(hardInjury))),
         K::answer(
             "EventMedium", LanguageHelper::get("Evt_0039Resp03Pre"),
             mediumHurts ? LanguageHelper::get("Evt_0039Resp03PostA")
                         : LanguageHelper::get("Evt_0039Resp03PostB"),
             K::joined(K::shards(k, {5 * b, 3 * b, 2 * b, b, b}), mediumHurts ? injury(1) : K::Actions{})),
         K::answer("EventEasy", LanguageHelper::get("Evt_0039Resp04Pre"),
                   LanguageHelper::get("Evt_0039Resp04Post"), K::shards(k, {3 * b, 2 * b, b, b, b}))});
}

std::shared_ptr<Event> EventBuilders30to39::getEventBlackmailMan(UserManager& career) {
    return blackmail(career, kBlackmailMan);
}
std::shared_ptr<Event> EventBuilders30to39::getEventBlackmailWoman(UserManager& career) {
    return blackmail(career, kBlackmailWoman);
}

}  // namespace velmora
