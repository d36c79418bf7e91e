// How answer effects describe themselves, the stable order of an answer's effects (which
// decides the money effect the affordability check reads) and the development checks.
#include <gtest/gtest.h>

#include "career/BoxingAbilities.h"
#include "events/Event.h"
#include "events/EventResponse.h"
#include "events/ResponseAction.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"

namespace velmora {
namespace {

using RA = ResponseAction;

// Builds answer effects as plain values and checks them without running them on a career. A table
// of effects is compared with the title, value text, good or bad mark and icon each should show.
// Effects are then grouped into answers, where sorting by title settles which money effect counts
// as the price, and answers into events, whose validation depends on whether an answer is free.
// Expected texts come partly from the same language and money helpers the game uses, so those rows
// check the choice of text more than its wording.
struct DisplayCase {
    const char* name;
    ResponseAction action;
    std::string title;
    std::string value;
    bool bad;
    std::string icon;
};

TEST(ResponseAction, DescribesEachKindForTheEventScreen) {
    const std::string weeks = "weeks";
    const std::string fans = LanguageHelper::get("EventFanRel");
    const std::string jabSpeed = BoxingAbilities::getAbilityDisplayName("ABILITY_JAB_SPEED", true).value();
    // The rows cover sign and rounding rules. A gain is normally good, but for suspensions and
    // injuries more weeks are bad, so -4 injury weeks count as good. Part weeks are cut off, 2.5
    // showing as 2, and relationship fractions become percentages, -0.2 showing as -20%. Pill
    // numbers 7 and -1 share the weights text, and an unknown kind gets empty texts with the money
    // icon.
    const std::vector<DisplayCase> cases = {
        {"spend", RA::initMoney(-1500), "Money", Helper::commasToMoney(-1500), true, "RewardMoney"},
        {"earn", RA::initMoney(2500), "Money", std::string("+").append(Helper::commasToMoney(2500)), false,
         "RewardMoney"},
        {"advert money", RA::initOnlineAdMoney(-100), "Money", Helper::commasToMoney(-100), true,
         "RewardMoney"},
        {"fine", RA::initFine(-700), "Fine", Helper::commasToMoney(-700), true, "RewardMoney"},
        {"ability", RA::initAbility("ABILITY_JAB_SPEED", 5), jabSpeed, "+5", false, "ShardOff"},
        {"ability loss", RA::initAbility("ABILITY_EVADE", -2),
         std::string("Defence: ").append(BoxingAbilities::getAbilityDisplayName("ABILITY_EVADE").value()),
         "-2", true, "ShardDef"},
        {"suspension", RA::initSuspend(2.5f), "", std::string("2 ").append(weeks), true, "RewardSuspend"},
        {"shorter injury", RA::initInjury(-4.0f), "", std::string("-4 ").append(weeks), false,
         "RewardRecovery"},
        {"red pill", RA::initDrug(0), "Red Pill (Skipping)", "", false, "PillRed"},
        {"pill 7 is weights", RA::initDrug(7), "Purple Pill (Weights)", "", false, "PillPurple"},
        {"pill -1 is weights", RA::initDrug(-1), "Purple Pill (Weights)", "", false, "PillPurple"},
        {"fans down", RA::initFansRel(-0.2f), fans, "-20%", true, "RewardFans"},
        {"fans up", RA::initFansRel(0.05f), fans, "+5%", false, "RewardFans"},
        {"fans 0.15", RA::initFansRel(0.15f), fans, "+15%", false, "RewardFans"},
        {"repair", RA::initRepairInvestments(), "Investments Repaired", "", false, "RewardRepair"},
        {"fitness", RA::initFitnessShards(5), Helper::getShardName(0, true).value(), "+5", false, "ShardFit"},
        {"offence", RA::initOffenseShards(10), Helper::getShardName(2, true).value(), "+10", false,
         "ShardOff"},
        {"defence", RA::initDefenseShards(-3), Helper::getShardName(1, true).value(), "-3", true, "ShardDef"},
        {"medal lost", RA::initMedals(-1), "Medals", "-1", true, "Medal"},
        {"slot", RA::initUnlockEndorseSlot(), "Endorsement Slot", "+1", false, "HeadLife"},
        {"weeks", RA::initProcessWeeks(3, true), "Weeks", "+3", false, "Calendar"},
        {"unknown kind", RA(99, int64_t{5}, std::nullopt), "", "", false, "RewardMoney"},
    };
    for (const DisplayCase& c : cases) {
        // Adds the row's name to failures, since a failed expectation does not stop the loop and
        // four checks share the same lines.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.action.getTitleString(), c.title);
        EXPECT_EQ(c.action.getValueString(), c.value);
        EXPECT_EQ(c.action.isBad(), c.bad);
        EXPECT_EQ(c.action.getRewardIcon(), c.icon);
    }
}

// Checks which variant alternative each kind holds, not only its amount: money is 64-bit, ability
// points 32-bit, suspension weeks a float, and a slot holds nothing. Code that reads the wrong
// alternative with std::get would throw.
TEST(ResponseAction, StoresAmountsByKind) {
    EXPECT_TRUE(std::holds_alternative<int64_t>(RA::initMoney(-5).dataValue()));
    EXPECT_TRUE(std::holds_alternative<int32_t>(RA::initAbility("ABILITY_EVADE", 3).dataValue()));
    EXPECT_TRUE(std::holds_alternative<float>(RA::initSuspend(1.5f).dataValue()));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(RA::initUnlockEndorseSlot().dataValue()));
    // The skip flag has no field of its own; it is kept as "Y" or "N" in the text field that
    // ability effects use for their key.
    EXPECT_EQ(RA::initProcessWeeks(2, true).dataAbility(), "Y");
    EXPECT_EQ(RA::initProcessWeeks(2, false).dataAbility(), "N");
    EXPECT_EQ(RA::initMoney(7).dataAbility(), std::nullopt);
    // A kind without an amount reads as 0, so the caller needs no separate check.
    EXPECT_EQ(RA::initRepairInvestments().intValue(), 0);
}

TEST(EventResponse, SortsEffectsByTitleKeepingEqualTitlesInOrder) {
    // Both money kinds share the title "Money": the spend written first stays first, so it
    // is the one the affordability check reads.
    auto answer =
        EventResponse::initResponse("EventYes", "pre", "post",
                                    {RA::initMoney(-500), RA::initOnlineAdMoney(900), RA::initFansRel(0.1f),
                                     RA::initMoney(4000), RA::initFine(-20)});
    const auto& actions = answer->actions();
    ASSERT_EQ(actions.size(), 5u);
    std::vector<std::string> titles;
    for (const auto& a : actions) titles.push_back(a.getTitleString());
    // Sorted by the displayed title, so a change to a title's wording can move effects to other
    // positions.
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end()));
    // The fine and the fans effect take the first two places. The three "Money" titles follow as
    // written: -500, then the advert's 900, then 4000.
    EXPECT_EQ(actions[2].intValue(), -500);
    EXPECT_EQ(actions[3].respType(), EVENT_RESPONSE_ONLINE_AD_MONEY);
    EXPECT_EQ(actions[4].intValue(), 4000);
    ASSERT_NE(answer->getMoneyAction(), nullptr);
    // The first plain money effect is the price. If equal titles could swap, 4000 might come first
    // and the answer would no longer be judged by its cost.
    EXPECT_EQ(answer->getMoneyAction()->intValue(), -500);
    EXPECT_FALSE(answer->isFree());
}

// Both amounts are negative, yet no price is found and the answer is free: the kind decides, not
// the sign. An answer that only fines therefore needs no money in hand.
TEST(EventResponse, FinesAndAdvertMoneyNeverCountAsThePrice) {
    auto answer = EventResponse::initResponse("EventNo", "pre", "post",
                                              {RA::initFine(-9000), RA::initOnlineAdMoney(-50)});
    EXPECT_EQ(answer->getMoneyAction(), nullptr);
    EXPECT_TRUE(answer->isFree());
}

TEST(ResponseAction, ValidateValueRejectsAmountsAKindCannotTake) {
    struct Case {
        const char* name;
        ResponseAction action;
        bool valid;
    };
    // Accepted and rejected amounts sit on either side of each limit without fixing it exactly: 30
    // ability points pass and 5000 fail, pill 5 passes and 9 fails. A fine must not be positive,
    // and at least one week must be processed. Two rows call the constructor directly because the
    // init functions cannot produce a flag other than "Y" or "N", or a slot carrying an amount.
    const std::vector<Case> cases = {
        {"money", RA::initMoney(-150000), true},
        {"ability", RA::initAbility("ABILITY_EVADE", 30), true},
        {"unknown ability", RA::initAbility("ABILITY_FLYING", 3), false},
        {"huge shard count", RA::initAbility("ABILITY_EVADE", 5000), false},
        {"pill", RA::initDrug(5), true},
        {"pill out of range", RA::initDrug(9), false},
        {"fans", RA::initFansRel(-0.6f), true},
        {"fans beyond a whole relationship", RA::initFansRel(1.5f), false},
        {"fine that pays", RA::initFine(500), false},
        {"weeks", RA::initProcessWeeks(4, true), true},
        {"no weeks", RA::initProcessWeeks(0, false), false},
        {"skip flag garbled", RA(EVENT_RESPONSE_PROCESS_WEEKS, int64_t{2}, std::string("maybe")), false},
        {"slot with an amount", RA(EVENT_RESPONSE_UNLOCK_ENDORSE_SLOT, int64_t{1}, std::nullopt), false},
        {"unknown kind", RA(42, int64_t{1}, std::nullopt), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.action.validateValue(), c.valid) << c.name;
}

// With the second argument true, an event needs at least one free answer; with false, a paid
// answer alone passes. The free answer here is a fine of 100, which satisfies the rule because
// fines are not a price.
TEST(Event, ValidateWantsAFreeAnswerBesidePaidOnes) {
    auto paid = EventResponse::initResponse("EventYes", "p", "q", {RA::initMoney(-100)});
    auto free = EventResponse::initResponse("EventNo", "p", "q", {RA::initFine(-100)});
    EXPECT_TRUE(Event::initEvent(5, true, "t", {paid, free})->validate());
    EXPECT_FALSE(Event::initEvent(5, true, "t", {paid})->validate());
    EXPECT_TRUE(Event::initEvent(5, false, "t", {paid})->validate());
}

}  // namespace
}  // namespace velmora
