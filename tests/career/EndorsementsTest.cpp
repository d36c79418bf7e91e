// Endorsements: the catalogue, slots and their prices, the offer chance, offer pay,
// offers themselves, signing, weekly pay, expiry and the achievements.
#include <set>

#include "CareerModelFixture.h"
#include "career/Endorsement.h"
#include "career/EndorsementHandler.h"
#include "career/WorldTables.h"
#include "foundation/GridLookupManager.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora::test {
namespace {

using EndorsementsTest = CareerModelTest;

// Turns a probability into the raw 32-bit draw at that point of the range: 0.5 becomes 0x80000000.
// The fraction must be at least 0 and below 1, since 1.0 gives 2^32, which does not fit.
uint32_t drawFor(double fraction) {
    return static_cast<uint32_t>(fraction * 4294967296.0);
}

// Contracts refer to their sponsor by catalogue index, so inserting or reordering brands would
// change who existing contracts belong to. The pinned positions catch that.
TEST_F(EndorsementsTest, CatalogueHasItsGroupsAndNamedBrands) {
    const auto& all = WorldTables::endorsements().endorsements();
    ASSERT_EQ(all.size(), 127u);
    EXPECT_EQ(all[0]->title(), "All-Corn Breakfast Cereal");
    EXPECT_EQ(all[74]->title(), "USA Airlines");
    EXPECT_EQ(all[94]->title(), "Pizza Barn");
    EXPECT_EQ(all[116]->title(), "EverWear Boxing");
    // Neighbours such as 8 and 9, or 95 and 96, pin the places where one icon gives way to
    // another.
    const std::pair<int, const char*> icons[] = {
        {8, "EndorseCereal"}, {9, "EndorseSports"},   {24, "EndorseGamble"},  {95, "EndorseCoffee"},
        {96, "EndorseFood"},  {110, "EndorseCrisps"}, {121, "EndorseBoxing"}, {126, "EndorseBodyBuild"}};
    for (const auto& [index, icon] : icons) EXPECT_EQ(all[static_cast<size_t>(index)]->icon(), icon) << index;
    // A repeated title would collapse in the set and leave fewer than 127.
    std::set<std::string> titles;
    for (const auto& e : all) titles.insert(e->title());
    EXPECT_EQ(titles.size(), 127u);
}

// The number of unlocked slots is also the index of the next price: with one slot open the next
// costs entry 1, 50000. Entry 0 belongs to the slot that is open from the start.
TEST_F(EndorsementsTest, SlotsStartAtOneAndCostInOrder) {
    EXPECT_EQ(endorsements().slotsUnlocked(), 1);
    EXPECT_EQ(UserEndorsements::getCostFotSlot(endorsements().slotsUnlocked()), 50000);
    setBalance(49999);
    EXPECT_FALSE(endorsements().isEndorsementSlotUnlockable());
    setBalance(50000);
    EXPECT_TRUE(endorsements().isEndorsementSlotUnlockable());
    // Ten calls on top of the first slot stop at 8, the length of the price table. The balance of
    // 50000 is far below the 9420000 that the other seven slots cost together, so unlockSlot does
    // not refuse for lack of money; callers ask isEndorsementSlotUnlockable first.
    for (int i = 0; i < 10; ++i) endorsements().unlockSlot();
    EXPECT_EQ(endorsements().slotsUnlocked(), 8);
    // Even the largest balance unlocks nothing once no slot is left to buy.
    setBalance(UserFinance::kBalanceCap);
    EXPECT_FALSE(endorsements().isEndorsementSlotUnlockable());
    EXPECT_TRUE(achievements().hasEarned(18));
    EXPECT_EQ(UserEndorsements::getEndorseSlotCosts(),
              (std::vector<int32_t>{20000, 50000, 120000, 250000, 500000, 1000000, 2500000, 5000000}));
}

TEST_F(EndorsementsTest, OfferChanceGrowsWithTheFans) {
    struct Case {
        float fans;
        bool slotFree;
        double chance;
    };
    // Full fan support gives 1 in 32 and none gives 1 in 80. With no free slot the zero-fan chance
    // drops to half of 1/52, about 0.0096, yet an offer can still come up.
    const Case cases[] = {{1.0f, true, 0.03125}, {0.0f, true, 0.0125}, {0.0f, false, 0.01923077 * 0.5}};
    for (const auto& c : cases) {
        // Dropping by the full range first brings the relationship to zero, so the following
        // change sets it to exactly the case's value whatever the previous case left.
        boxer().fanRelationshipChange(-1.0f);
        boxer().fanRelationshipChange(c.fans);
        // Clears the contract that an earlier case may have signed, so the slot is free unless
        // this case fills it.
        endorsements().newGame();
        if (!c.slotFree) endorsements().giveEndorsement(std::make_shared<UserEndorsementEntry>(3, 12, 100));
        // A draw below the chance makes an offer. Scripting one just under and one just over
        // brackets the threshold to within a tenth of a percent.
        platform::RandomSource::game().script({drawFor(c.chance * 0.999)});
        EXPECT_TRUE(endorsements().offerEndorsement()) << c.fans;
        platform::RandomSource::game().script({drawFor(c.chance * 1.001)});
        EXPECT_FALSE(endorsements().offerEndorsement()) << c.fans;
    }
}

TEST_F(EndorsementsTest, OfferPayFollowsLifestyleFansAndLength) {
    struct Case {
        int lifestyle;
        float fans;
        int months;
        int32_t base;
    };
    // Length shifts the pay around the 24-month figure: at lifestyle 100 with full fans that is
    // 50000, 36 months adds 30% for 65000, and 6 months takes 30% off for 35000.
    const Case cases[] = {
        {0, 0.0f, 3, 25},       {0, 0.0f, 18, 50},      {50, 0.5f, 12, 855},
        {100, 1.0f, 36, 65000}, {100, 1.0f, 24, 50000}, {100, 1.0f, 6, 35000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserEndorsements::baseMoneyForMonths(c.lifestyle, c.fans, c.months), c.base)
            << c.lifestyle << " " << c.fans << " " << c.months;
    // Unhappy fans take a fifth off the lifestyle level: 100 counts as 80.
    const auto e = static_cast<int32_t>(WorldTables::lookupGrid("GRID_LOOKUP_ENDORSEMENT_PER_WEEK", 80));
    // A 12-month deal loses a tenth, taken with integer division, so the expected value is built
    // the same way to round alike.
    EXPECT_EQ(UserEndorsements::baseMoneyForMonths(100, 0.0f, 12), e - e / 10);
}

TEST_F(EndorsementsTest, OfferPaySpreadStaysWithinAQuarter) {
    // Zero fans at the starting lifestyle give the base of 25 for 3 months. A quarter either way
    // is 18.75 to 31.25, so whole amounts run from 19 to 31.
    boxer().fanRelationshipChange(-1.0f);
    for (int i = 0; i < 200; ++i) {
        const int32_t pay = endorsements().getEndorseMoneyForMonths(3);
        EXPECT_GE(pay, 19);
        EXPECT_LE(pay, 31);
    }
    // The length is random, so repeated draws check that it stays within the six terms.
    for (int i = 0; i < 50; ++i) {
        const int32_t months = UserEndorsements::getEndorsmentLengthMonth();
        EXPECT_TRUE(months == 3 || months == 6 || months == 12 || months == 18 || months == 24 ||
                    months == 36);
    }
}

TEST_F(EndorsementsTest, OffersAreDistinctAndNeverAlreadySigned) {
    // Four slots in all: three are filled below and one stays free, because getOfferedEndorsements
    // returns no list when every slot is taken.
    for (int i = 0; i < 3; ++i) endorsements().unlockSlot();
    for (int round = 0; round < 20; ++round) {
        auto offers = endorsements().getOfferedEndorsements(3);
        ASSERT_TRUE(offers);
        ASSERT_EQ(offers->size(), 3u);
        std::set<int32_t> indices;
        for (const auto& o : *offers) {
            indices.insert(o->indexNo());
            // Contract lengths are counted in weeks but come in blocks of four.
            EXPECT_EQ(o->weeksRemaining() % 4, 0);
            for (const auto& s : endorsements().currentEndorsements()) EXPECT_NE(s->indexNo(), o->indexNo());
        }
        EXPECT_EQ(indices.size(), 3u);
        // Signing in the first three rounds makes the list of excluded sponsors grow, and the 17
        // rounds after that draw against all three.
        if (round < 3) endorsements().giveEndorsement(offers->front());
    }
    EXPECT_EQ(endorsements().currentEndorsements().size(), 3u);
}

// With one slot, the second contract is dropped and the first stays. Asking for offers then
// returns nullopt, not an empty list, and posts the missed-chance message as a side effect, so
// callers must test the optional before reading it.
TEST_F(EndorsementsTest, NoFreeSlotMeansOneMissedChanceMessageAndNoOffers) {
    endorsements().giveEndorsement(std::make_shared<UserEndorsementEntry>(5, 12, 100));
    endorsements().giveEndorsement(std::make_shared<UserEndorsementEntry>(6, 12, 100));
    EXPECT_EQ(endorsements().currentEndorsements().size(), 1u);
    EXPECT_EQ(endorsements().getOfferedEndorsements(3), std::nullopt);
    EXPECT_EQ(titles(), std::vector<std::string>{LanguageHelper::get("Endorse_MissedChanceTitle")});
}

TEST_F(EndorsementsTest, AContractPaysEveryWeekWarnsAndExpires) {
    endorsements().giveEndorsement(std::make_shared<UserEndorsementEntry>(74, 12, 1000));
    const std::string sponsor = WorldTables::endorsements().endorsements()[74]->title();
    for (int week = 1; week <= 12; ++week) {
        // Marks earlier messages read so that the counts below see this week's alone.
        messages().readAllMessages();
        endorsements().handleEndorsements();
        // The final week still pays before the contract is removed in the same call: 12 payments
        // of 1000 make the 12000 checked below. The warning comes once, in week 8, with four weeks
        // left.
        const bool last = week == 12;
        EXPECT_EQ(endorsements().currentEndorsements().empty(), last) << week;
        EXPECT_EQ(countTitle("Endorse_ExpiringTitle"), week == 8 ? 1 : 0) << week;
        EXPECT_EQ(countTitle("Endorse_ExpiredTitle"), last ? 1 : 0) << week;
        if (week == 8) {
            EXPECT_NE(messages().weeklyMessages()[0]->message().find(sponsor), std::string::npos);
        }
    }
    // Each payment goes both to the finance ledger and to the lifetime earnings statistic, and the
    // two must agree.
    EXPECT_EQ(entry(FINANCE_ENDORSEMENT_INCOME), 12000);
    EXPECT_EQ(stats().getCurrencyEntry(STAT_TYPE_MONEY, STATS_FINANCE_ENDORSEMENT_EARNINGS)->intValue(),
              12000);
}

TEST_F(EndorsementsTest, SigningAchievementsCountTheContracts) {
    for (int i = 0; i < 7; ++i) endorsements().unlockSlot();
    // Indexed by contracts signed minus one, with 0 for no achievement: the second, fourth, sixth
    // and eighth signings earn 14 to 17.
    const uint32_t expected[] = {0, 14, 0, 15, 0, 16, 0, 17};
    for (int n = 1; n <= 8; ++n) {
        // Read afresh on each pass because unlocking the slots can already have earned something.
        // The difference then shows that a signing earns the expected achievement and no other.
        const int32_t earnedBefore = achievements().getEarnedCount();
        endorsements().giveEndorsement(std::make_shared<UserEndorsementEntry>(n, 12, 100));
        if (expected[n - 1]) {
            EXPECT_TRUE(achievements().hasEarned(expected[n - 1])) << n;
        }
        EXPECT_EQ(achievements().getEarnedCount(), earnedBefore + (expected[n - 1] ? 1 : 0)) << n;
    }
}

TEST_F(EndorsementsTest, SlotReminderInTheFirstAndFifteenthAffordableWeek) {
    // Enough for the second slot at 50000 in every week of the loop, so the gaps come from the
    // reminder's own count of affordable weeks and not from the balance.
    setBalance(60000);
    std::vector<int> weeks;
    for (int week = 1; week <= 40; ++week) {
        messages().readAllMessages();
        endorsements().handleEndorseSlotAvailableMsg();
        if (countTitle("Message_EndorseSlotAvTitle")) weeks.push_back(week);
    }
    EXPECT_EQ(weeks, (std::vector<int>{1, 15}));
}

TEST_F(EndorsementsTest, ArchiveKeepsContractsWithinSlotsAndTheCatalogue) {
    // The second contract needs this slot, or it would be dropped before the archive is written.
    endorsements().unlockSlot();
    endorsements().giveEndorsement(std::make_shared<UserEndorsementEntry>(10, 20, 700));
    endorsements().giveEndorsement(std::make_shared<UserEndorsementEntry>(11, 8, 900));
    platform::KeyedArchiver coder;
    endorsements().encodeWithCoder(coder);
    platform::KeyedUnarchiver decoder(coder.finish());
    UserEndorsements loaded;
    loaded.initWithCoder(decoder);
    ASSERT_EQ(loaded.currentEndorsements().size(), 2u);
    EXPECT_EQ(loaded.slotsUnlocked(), 2);
    EXPECT_EQ(loaded.currentEndorsements()[1]->moneyPerWeek(), 900);

    // Loading limits 40 slots to 8. Of the 13 entries, the repeat of sponsor 1 and index 500,
    // outside the catalogue, are dropped; 11 distinct sponsors remain and 8 of them fit, which
    // leaves no empty slot.
    platform::KeyedArchiver hostile;
    hostile.encodeInt32("UserEndorsements.slotsUnlocked", 40);
    auto one = std::make_shared<UserEndorsementEntry>(1, 8, 900);
    std::vector<std::shared_ptr<UserEndorsementEntry>> many = {
        one, one, std::make_shared<UserEndorsementEntry>(500, 8, 1)};
    for (int i = 2; i < 12; ++i) many.push_back(std::make_shared<UserEndorsementEntry>(i, 8, 1));
    hostile.encodeObjectArray("UserEndorsements.currentEndorsements", many);
    platform::KeyedUnarchiver hostileDecoder(hostile.finish());
    UserEndorsements guarded;
    guarded.initWithCoder(hostileDecoder);
    EXPECT_EQ(guarded.slotsUnlocked(), 8);
    EXPECT_EQ(guarded.currentEndorsements().size(), 8u);
    EXPECT_EQ(guarded.getEmptyAvailableSlots(), 0);

    // Two contracts naming one sponsor: the first signed stays, the repeat would pay again.
    platform::KeyedArchiver repeated;
    // Three slots for three entries, so the slot limit cannot be what removes the repeat.
    repeated.encodeInt32("UserEndorsements.slotsUnlocked", 3);
    repeated.encodeObjectArray("UserEndorsements.currentEndorsements",
                               std::vector<std::shared_ptr<UserEndorsementEntry>>{
                                   std::make_shared<UserEndorsementEntry>(7, 8, 900),
                                   std::make_shared<UserEndorsementEntry>(7, 30, 5000),
                                   std::make_shared<UserEndorsementEntry>(9, 8, 100)});
    platform::KeyedUnarchiver repeatedDecoder(repeated.finish());
    UserEndorsements single;
    single.initWithCoder(repeatedDecoder);
    ASSERT_EQ(single.currentEndorsements().size(), 2u);
    // The earlier 900 deal wins over the later 5000 one, and sponsor 9 moves up into second place.
    EXPECT_EQ(single.currentEndorsements()[0]->moneyPerWeek(), 900);
    EXPECT_EQ(single.currentEndorsements()[1]->indexNo(), 9);
}

}  // namespace
}  // namespace velmora::test
