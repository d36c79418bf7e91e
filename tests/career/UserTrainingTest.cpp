// Training: prices, the overdose, rest and skipped weeks, light training, shards for bars
// and pills, the weekly report and the archive keys.
#include "CareerModelFixture.h"
#include "career/BoxingAbilities.h"
#include "career/UserTraining.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora::test {
namespace {

// Each test sets up one boxer's training through its setters and pill calls, runs the weekly step
// or a single part of it, and reads the outcome from the counters, the injury, the shard statistic
// and the inbox. Where chance matters, the draws are scripted just before the call that uses them.
// Tests that run several weeks empty the inbox in between, because they compare its whole content.
// Unassigned bars bring a reminder in place of the report, so tests that read a report first set
// the available bars to zero.
class TrainingTest : public CareerModelTest {
public:
    UserTraining& training() { return *boxer().training(); }
    int64_t shardsCollected() {
        return stats().getIntEntry(STAT_TYPE_GAME, STATS_GAME_SHARDS_COLLECTED)->intValue();
    }
    std::vector<std::string> messageTexts() {
        std::vector<std::string> out;
        for (const auto& m : messages().weeklyMessages()) out.push_back(m->message());
        return out;
    }
};

TEST_F(TrainingTest, NewCareerBarsAndPrices) {
    training().reset();
    EXPECT_EQ(training().getTotalBarCount(), 3);
    EXPECT_EQ(training().getUnusedCount(), 3);
    EXPECT_EQ(UserTraining::getBarCost(3), 5000);
    EXPECT_EQ(UserTraining::getBarCost(29), 40000000);
    EXPECT_EQ(UserTraining::getBarCost(0), 1000);
    // The price rises by 100 for every second pill bought: 18 bought gives 1000 and 20 gives 1100.
    // At 200 the same step would give 10100, so the expected 10000 pins a ceiling.
    const std::pair<int, int> pills[] = {{0, 100},   {1, 100},   {2, 200},    {3, 200},
                                         {18, 1000}, {20, 1100}, {200, 10000}};
    for (const auto& [bought, price] : pills) {
        training().setPillsBought(bought);
        EXPECT_EQ(training().getPillCost(), price) << bought;
    }
}

TEST_F(TrainingTest, OverdoseStopsTheWeekAndRestsTheBoxer) {
    training().takeSparPill();
    training().takeWeightPill();
    // Two assigned bars would earn shards in a normal week, so the unchanged shard total below
    // shows that the overdose week trained nothing.
    training().setSpar(2);
    const int64_t before = shardsCollected();
    // limit 8 + 0; the two texts; rest weeks 4 + 2.
    platform::RandomSource::game().script({0, 0, 0, 2});
    training().weeklyProcessing();
    EXPECT_EQ(training().getDrugsInSystem(), 0);
    EXPECT_EQ(training().cannotTrainWeeks(), 6);
    EXPECT_FLOAT_EQ(boxer().injuryWeeks(), 6.0f);
    ASSERT_EQ(messages().weeklyMessages().size(), 1u);
    EXPECT_EQ(messages().weeklyMessages()[0]->icon(), "Msg_Medicine");
    EXPECT_EQ(shardsCollected(), before);
}

TEST_F(TrainingTest, OverdoseChanceFollowsTheDrugsInTheSystem) {
    struct Case {
        int pills;
        uint32_t draw;
        bool overdose;
    };
    // The expectations fit a count of 6 for each pill, compared with a limit of 8 plus the draw.
    // Two pills make 12, which is above 11 for draw 3 but not above 12 for draw 4. One pill makes
    // 6, under even the lowest limit; three make 18 and pass 15.
    const Case cases[] = {{2, 3, true}, {2, 4, false}, {1, 0, false}, {3, 7, true}, {2, 0, true}};
    for (const auto& c : cases) {
        training().reset();
        boxer().clearInjury();
        for (int i = 0; i < c.pills; ++i) training().takePunchBagPill();
        platform::RandomSource::game().script({c.draw, 0, 0, 0});
        EXPECT_EQ(training().handleDrugOverDoseMessage(), c.overdose) << c.pills << " pills, draw " << c.draw;
    }
}

TEST_F(TrainingTest, RestWeeksThenTrainingResumes) {
    training().takeSparPill();
    training().takeSparPill();
    training().takeSparPill();
    platform::RandomSource::game().script({0, 0, 0, 0});  // rest weeks 4
    training().weeklyProcessing();
    ASSERT_EQ(training().cannotTrainWeeks(), 4);
    // With the injury gone, the no-training message in the next four weeks can come only from the
    // rest counter.
    boxer().clearInjury();
    for (int week = 1; week <= 4; ++week) {
        messages().readAllMessages();
        training().weeklyProcessing();
        EXPECT_EQ(messageTexts(), std::vector<std::string>{LanguageHelper::get("Messages_NoTrainDesc")})
            << week;
    }
    messages().readAllMessages();
    training().setSkipping(1);
    training().setBarsAvailable(0);
    training().weeklyProcessing();
    ASSERT_EQ(messages().weeklyMessages().size(), 1u);
    EXPECT_EQ(messages().weeklyMessages()[0]->message().rfind(LanguageHelper::get("Messages_TrainDesc"), 0),
              0u);
}

TEST_F(TrainingTest, InjuryDecidesBetweenNoLightAndFullTraining) {
    struct Case {
        float injury;
        const char* opening;
    };
    // The cases pin three bands: no training at 8.0 weeks, light training at 7.5 and full training
    // at 3.9. The upper limit therefore lies above 7.5, and the lower one between 3.9 and 7.5.
    const Case cases[] = {
        {8.0f, "Messages_NoTrainDesc"}, {7.5f, "Messages_LightTrainDesc"}, {3.9f, "Messages_TrainDesc"}};
    for (const auto& c : cases) {
        training().reset();
        training().setBarsAvailable(0);
        training().setWeights(2);
        // Injury weeks are added to those already there, so one case would otherwise carry into
        // the next.
        boxer().clearInjury();
        boxer().addInjuryWeeks(c.injury);
        messages().readAllMessages();
        const int64_t before = shardsCollected();
        training().weeklyProcessing();
        ASSERT_EQ(messages().weeklyMessages().size(), 1u);
        EXPECT_EQ(messages().weeklyMessages()[0]->message().rfind(LanguageHelper::get(c.opening), 0), 0u)
            << c.injury;
        // Light and full training both give two shards for the two bars in weights; only the week
        // without training gives none.
        EXPECT_EQ(shardsCollected() - before, c.injury >= 8.0f ? 0 : 2) << c.injury;
    }
}

TEST_F(TrainingTest, SkippedWeeksStillCountThePillsDown) {
    training().setSkipTrainingWeeks(2);
    // A single pill counts 6, below the lowest overdose limit of 8, so this test needs no scripted
    // draws.
    training().takeSpeedBagPill();
    for (int week = 1; week <= 2; ++week) {
        messages().readAllMessages();
        training().weeklyProcessing();
        EXPECT_EQ(messageTexts(), std::vector<std::string>{LanguageHelper::get("Messages_TrainSkipDesc")});
    }
    EXPECT_EQ(training().drugSpeedBag(), 4);
    EXPECT_EQ(training().skipTrainingWeeks(), 0);
}

TEST_F(TrainingTest, BarsAndAnActivePillGiveShardsToTheExercisesAbilities) {
    training().setBarsAvailable(0);
    training().setPunchBag(2);
    training().takePunchBagPill();
    const auto energyKeys = BoxingAbilities::listOfPunchBagAbilities();
    std::vector<int32_t> before;
    for (const auto& key : energyKeys)
        before.push_back(boxer().abilities()->getAbility(key)->currentShards());
    training().weeklyProcessing();
    // The gain is summed over the exercise's whole ability list, so it does not matter which
    // ability received a shard.
    int32_t gained = 0;
    for (size_t i = 0; i < energyKeys.size(); ++i)
        gained += boxer().abilities()->getAbility(energyKeys[i])->currentShards() - before[i];
    // Two from the two bars and one more from the active pill.
    EXPECT_EQ(gained, 3);
    EXPECT_EQ(training().drugPunchBag(), 5);
    const std::string report = messages().weeklyMessages().back()->message();
    EXPECT_NE(report.find(LanguageHelper::get("Messages_TrainDrugDesc")), std::string::npos);
}

TEST_F(TrainingTest, ReportLinesCountRepeatsAndSortNames) {
    const std::string jabEnergy = BoxingAbilities::listOfJabAbilityKeys(false)[0];
    const std::string jabOther = BoxingAbilities::listOfJabAbilityKeys(false)[1];
    const std::string name = *BoxingAbilities::getAbilityDisplayName(jabEnergy, false);
    const std::string other = *BoxingAbilities::getAbilityDisplayName(jabOther, false);
    const std::string title = "Jab";
    EXPECT_EQ(UserTraining::getTrainingMessageLine({jabEnergy, jabEnergy, jabEnergy},
                                                   BoxingAbilities::listOfJabAbilityKeys(false), title),
              title + " - " + name + "(x3)");
    const auto mixed = UserTraining::getTrainingMessageLine(
        {jabOther, jabEnergy, jabOther}, BoxingAbilities::listOfJabAbilityKeys(false), title);
    // The names come from the language texts, so their order is not known here; the expected line
    // puts the smaller entry first, whichever that is.
    const std::string a = name, b = other + "(x2)";
    EXPECT_EQ(mixed, title + " - " + (a < b ? a + ", " + b : b + ", " + a));
    // A key outside the given ability list is dropped, and with nothing left there is no line at
    // all rather than a bare title.
    EXPECT_EQ(UserTraining::getTrainingMessageLine({jabEnergy}, BoxingAbilities::listOfHookAbilityKeys(false),
                                                   title),
              std::nullopt);
}

TEST_F(TrainingTest, UnassignedBarsGetAReminderAndNoReport) {
    training().reset();
    training().weeklyProcessing();
    ASSERT_EQ(messages().weeklyMessages().size(), 1u);
    EXPECT_EQ(messages().weeklyMessages()[0]->message(),
              LanguageHelper::get("Messages_UnusedBarsDesc", {"3"}));
    auto* reminder = dynamic_cast<const ResponseMessage*>(messages().weeklyMessages()[0].get());
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->responseKey(), ResponseKey::Training);

    messages().readAllMessages();
    training().setBarsAvailable(0);
    training().weeklyProcessing();
    ASSERT_EQ(messages().weeklyMessages().size(), 1u);
    // No bar is assigned to an exercise either, so the report holds the MiscNone text in place of
    // exercise lines.
    EXPECT_EQ(messages().weeklyMessages()[0]->message(),
              LanguageHelper::get("Messages_TrainDesc") + "\n\n" + LanguageHelper::get("MiscNone") + "\n");
}

TEST_F(TrainingTest, ArchiveUsesTheSixteenKeysAndKeepsFieldsInRange) {
    training().setSpar(4);
    training().takeSkippingPill();
    training().setPillsBought(7);
    platform::KeyedArchiver coder;
    training().encodeWithCoder(coder);
    platform::KeyedUnarchiver decoder(coder.finish());
    // The raw keys are read before loading, so a renamed key fails here even if writing and
    // reading still agree with each other.
    EXPECT_EQ(decoder.decodeInt32("UserBoxer.drugskipping"), 6);
    EXPECT_EQ(decoder.decodeInt32("UserBoxer.spar"), 4);
    UserTraining loaded;
    loaded.initWithCoder(decoder);
    EXPECT_EQ(loaded.spar(), 4);
    EXPECT_EQ(loaded.pillsBought(), 7);
    EXPECT_EQ(loaded.drugSkipping(), 6);
    EXPECT_EQ(loaded.getTotalBarCount(), training().getTotalBarCount());

    // Only two keys are written, both out of range: the negative count must load as 0, and the
    // 5000 bars must be cut to a total of kMaxBars. Loading also has to manage without the other
    // keys.
    platform::KeyedArchiver hostile;
    hostile.encodeInt32("UserBoxer.barsAvailable", 5000);
    hostile.encodeInt32("UserBoxer.weights", -3);
    platform::KeyedUnarchiver hostileDecoder(hostile.finish());
    UserTraining guarded;
    guarded.initWithCoder(hostileDecoder);
    EXPECT_EQ(guarded.weights(), 0);
    EXPECT_EQ(guarded.getTotalBarCount(), UserTraining::kMaxBars);
}

}  // namespace
}  // namespace velmora::test
