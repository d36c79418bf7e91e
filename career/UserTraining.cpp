// The player's weekly training: overdose check, pill countdown, skipped and rest weeks,
// shards for the assigned bars and the week's report; bar and pill prices; the archive.
#include "career/UserTraining.h"

#include <algorithm>

#include "career/BoxingAbilities.h"
#include "career/TextFormat.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserStats.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

// Runs one week of training on a set of integer counters and reports the outcome to the career's
// inbox. weeklyProcessing() takes one of four paths: overdose, skipped week, training or rest, and
// the last three first count the pills down. train() turns bars and pills into single shards
// through addAbilities(), which also lists each shard's key for handleTrainingMessage() to group
// into text. The list from fields() drives reset, logging, saving and loading, so these stay in
// step. The table below prices the next bar and is indexed by the bars already owned.
constexpr int32_t kBarCosts[UserTraining::kMaxBars] = {
    1000,    2000,    3000,    5000,    10000,    20000,    30000,    40000,    50000,    75000,
    100000,  150000,  200000,  300000,  400000,   500000,   750000,   1000000,  1500000,  2000000,
    3000000, 4000000, 5000000, 7500000, 10000000, 15000000, 20000000, 25000000, 35000000, 40000000,
};

// At 8 injury weeks or more the boxer rests; from 4 to just under 8 he trains and gets the light
// wording in his report, so 7.5 is still a training week.
constexpr float kNoTrainingInjuryWeeks = 8.0f;
constexpr float kLightTrainingInjuryWeeks = 4.0f;

}  // namespace

// One row per saved counter: the name debug() prints, the archive key and the member. A new
// counter needs a row here, or it is neither reset, saved nor floored at 0 on load. The archive
// keys are part of the save format, odd capitals included ("drugskipping"): change one and values
// saved under the old key are no longer found.
const std::vector<UserTraining::Field>& UserTraining::fields() {
    static const std::vector<Field> all = {
        {"barsAvailable", "UserBoxer.barsAvailable", &UserTraining::barsAvailable_},
        {"cannotTrainWeeks", "UserBoxer.cannotTrainWeeks", &UserTraining::cannotTrainWeeks_},
        {"pillsBought", "UserBoxer.pillsBought", &UserTraining::pillsBought_},
        {"skipTrainingWeeks", "UserBoxer.skipTrainingWeeks", &UserTraining::skipTrainingWeeks_},
        {"skipping", "UserBoxer.skipping", &UserTraining::skipping_},
        {"shadowBoxing", "UserBoxer.shadowBoxing", &UserTraining::shadowBoxing_},
        {"spar", "UserBoxer.spar", &UserTraining::spar_},
        {"speedBag", "UserBoxer.speedBag", &UserTraining::speedBag_},
        {"punchBag", "UserBoxer.punchBag", &UserTraining::punchBag_},
        {"weights", "UserBoxer.weights", &UserTraining::weights_},
        {"drugSkipping", "UserBoxer.drugskipping", &UserTraining::drugSkipping_},
        {"drugShadowBoxing", "UserBoxer.drugshadowBoxing", &UserTraining::drugShadowBoxing_},
        {"drugSpar", "UserBoxer.drugspar", &UserTraining::drugSpar_},
        {"drugSpeedBag", "UserBoxer.drugspeedBag", &UserTraining::drugSpeedBag_},
        {"drugPunchBag", "UserBoxer.drugpunchBag", &UserTraining::drugPunchBag_},
        {"drugWeights", "UserBoxer.drugweights", &UserTraining::drugWeights_},
    };
    return all;
}

// Reaches the inbox through the boxer and his career, so attach() has to come before anything that
// posts a message.
UserMessages& UserTraining::messages() const {
    return *boxer().career().userMessages();
}

void UserTraining::reset() {
    // The loop zeroes barsAvailable_ too, so the starting bars are set after it. owner_ is not in
    // the list and stays attached.
    for (const auto& f : fields()) this->*f.member = 0;
    barsAvailable_ = kStartingBars;
}

// --- Weekly processing ---

void UserTraining::weeklyProcessing() {
    // An overdose ends the week: no countdown, no session, and the rest it has just ordered is not
    // shortened until a later week.
    if (handleDrugOverDoseMessage()) return;
    // Runs before train() reads the pills, so a counter at 1 drops to 0 and adds no session this
    // week.
    reduceDrugsInSystem();
    // Skipped weeks are used up first. Meanwhile rest() is not called, so cannotTrainWeeks_ keeps
    // its value until the skipping is over.
    if (skipTrainingWeeks_ > 0) {
        --skipTrainingWeeks_;
        messages().addMessage("Gym", LanguageHelper::get("Messages_TrainTitle"),
                              LanguageHelper::get("Messages_TrainSkipDesc"));
    } else if (isOkToTrain()) {
        train();
    } else {
        rest();
    }
}

void UserTraining::train() {
    // Posted ahead of the report; handleTrainingMessage() counts on this notice when bars lie idle
    // and nothing was trained.
    isBarsUnused();
    const bool light = isLightTrainingOnly();
    const struct {
        std::vector<std::string> keys;
        int32_t bars;
        int32_t pill;
    } exercises[] = {
        {BoxingAbilities::listOfSkippingAbilities(), skipping_, drugSkipping_},
        {BoxingAbilities::listOfShadowBoxAbilities(), shadowBoxing_, drugShadowBoxing_},
        {BoxingAbilities::listOfSparAbilities(), spar_, drugSpar_},
        {BoxingAbilities::listOfSpeedBagAbilities(), speedBag_, drugSpeedBag_},
        {BoxingAbilities::listOfPunchBagAbilities(), punchBag_, drugPunchBag_},
        {BoxingAbilities::listOfWeightsAbilities(), weights_, drugWeights_},
    };
    std::vector<std::string> trained;
    // A running pill is worth one extra session, even with no bar on that exercise: 3 bars and a
    // pill counter of 5 give 4 shards, and a counter of 11 gives 4 as well.
    for (const auto& exercise : exercises)
        addAbilities(exercise.keys, exercise.bars + (exercise.pill > 0 ? 1 : 0), light, trained);
    handleTrainingMessage(trained, light);
}

void UserTraining::rest() {
    // Also reached when only an injury stops the training; the counter is then 0 already and stays
    // there. A forced rest of 4 goes 3, 2, 1, 0, one step per resting week.
    cannotTrainWeeks_ = cannotTrainWeeks_ > 1 ? cannotTrainWeeks_ - 1 : 0;
    messages().addMessage("Msg_Recovery", LanguageHelper::get("Messages_TrainTitle"),
                          LanguageHelper::get("Messages_NoTrainDesc"));
}

bool UserTraining::isOkToTrain() const {
    return boxer().injuryWeeks() < kNoTrainingInjuryWeeks && skipTrainingWeeks_ <= 0 &&
           cannotTrainWeeks_ <= 0;
}

// Tests the lower bound alone, so it is also true at 8 weeks and above; train() asks it only after
// isOkToTrain() has ruled those out.
bool UserTraining::isLightTrainingOnly() const {
    return boxer().injuryWeeks() >= kLightTrainingInjuryWeeks;
}

// --- Pills ---

void UserTraining::clearDrugs() {
    drugSkipping_ = drugShadowBoxing_ = drugSpar_ = drugSpeedBag_ = drugPunchBag_ = drugWeights_ = 0;
}

// The overdose check weighs this sum over the six exercises, so two pills on different exercises
// count as much as two on the same one.
int32_t UserTraining::getDrugsInSystem() const {
    return drugSkipping_ + drugShadowBoxing_ + drugSpar_ + drugSpeedBag_ + drugPunchBag_ + drugWeights_;
}

void UserTraining::reduceDrugsInSystem() {
    for (int32_t* pill :
         {&drugSkipping_, &drugShadowBoxing_, &drugSpar_, &drugSpeedBag_, &drugPunchBag_, &drugWeights_})
        if (*pill > 0) --*pill;
}

// Returns true when the overdose happened and the week is used up. The limit is drawn anew on each
// call, so a total of 12 may pass one week and not another; a total equal to the limit still
// passes.
bool UserTraining::handleDrugOverDoseMessage() {
    const int32_t drugs = getDrugsInSystem();
    const int32_t limit = HelperMaths::randomInt(8, 16);
    if (drugs <= limit) return false;
    // Title and description are drawn separately, so either title can appear with either
    // description.
    const std::string title = HelperMaths::pickRandomFromStrings({LanguageHelper::get("Message_OdTitle1"),
                                                                  LanguageHelper::get("Message_OdTitle2")})
                                  .value_or("");
    const std::string desc = HelperMaths::pickRandomFromStrings({LanguageHelper::get("Message_OdDesc1"),
                                                                 LanguageHelper::get("Message_OdDesc2")})
                                 .value_or("");
    // With the counters emptied, the same pills cannot set off a second overdose next week.
    clearDrugs();
    // The forced rest replaces the old value, while the same number of weeks is added to the
    // boxer's injury. Training resumes once both allow it.
    cannotTrainWeeks_ = HelperMaths::randomInt(4, 7);
    boxer().addInjuryWeeks(static_cast<float>(cannotTrainWeeks_));
    messages().addMessage("Msg_Medicine", title, desc);
    return true;
}

// --- Prices and counts ---

int32_t UserTraining::getBarCost(int32_t barsOwned) {
    // The clamp keeps the index inside the table: owning 3 bars gives 5000, a negative count gives
    // 1000, and 29 or more gives the last price, 40000000.
    return kBarCosts[std::clamp(barsOwned, 0, kMaxBars - 1)];
}

// The price rises by 100 with each second pill bought: 0 or 1 bought gives 100, 2 or 3 gives 200,
// 7 gives 400, before rounding. The sum is done in 64 bits because a count near INT32_MAX would
// reach about 107 billion; the result is then capped to fit the return type.
int32_t UserTraining::getPillCost() const {
    const int64_t cost = 100 + 100 * static_cast<int64_t>(std::max(pillsBought_, 0) / 2);
    return static_cast<int32_t>(
        std::min<int64_t>(Helper::roundDownToMostSignificantDigits(cost, 2), INT32_MAX));
}

int32_t UserTraining::getUsedCount() const {
    return skipping_ + shadowBoxing_ + spar_ + speedBag_ + punchBag_ + weights_;
}

// --- Shards and the report ---

void UserTraining::isBarsUnused() {
    if (barsAvailable_ <= 0) return;
    messages().addResponseMessage(
        "Gym", LanguageHelper::get("Messages_TrainTitle"),
        LanguageHelper::get("Messages_UnusedBarsDesc", {TextFormat::format("%d", barsAvailable_)}),
        ResponseKey::Training);
}

void UserTraining::addAbilities(const std::vector<std::string>& keys, int32_t count,
                                [[maybe_unused]] bool lightTrain, std::vector<std::string>& trained) {
    // Each session draws afresh, so one ability can come up several times and is then listed once
    // per shard. A count of 0 or less adds nothing, and a draw without a key ends the loop.
    for (int32_t i = 0; i < count; ++i) {
        const auto key = HelperMaths::pickRandomFromArray(keys);
        if (!key) return;
        boxer().abilities()->addShards(*key, 1, *boxer().career().userStats());
        trained.push_back(*key);
    }
}

void UserTraining::handleTrainingMessage(const std::vector<std::string>& trained, bool lightTrain) {
    // Idle bars have had their own notice from isBarsUnused(), so an empty report is dropped. With
    // no idle bars and nothing trained, the report still goes out and says "none".
    if (barsAvailable_ > 0 && trained.empty()) return;
    std::string body = LanguageHelper::get(lightTrain ? LanguageHelper::key("Messages_LightTrainDesc")
                                                      : LanguageHelper::key("Messages_TrainDesc")) +
                       "\n\n";
    if (trained.empty()) {
        body += LanguageHelper::get("MiscNone") + "\n";
    } else {
        const std::pair<std::vector<std::string>, const char*> groups[] = {
            {BoxingAbilities::listOfDefenseAbilityKeys(false), LanguageHelper::key("Punch_DefenceTitle")},
            {BoxingAbilities::listOfEnergyAbilityKeys(false), LanguageHelper::key("Punch_EnergyTitle")},
            {BoxingAbilities::listOfJabAbilityKeys(false), LanguageHelper::key("Punch_JabTitle")},
            {BoxingAbilities::listOfCrossAbilityKeys(false), LanguageHelper::key("Punch_CrossTitle")},
            {BoxingAbilities::listOfHookAbilityKeys(false), LanguageHelper::key("Punch_HookTitle")},
            {BoxingAbilities::listOfUppercutAbilityKeys(false), LanguageHelper::key("Punch_UppercutTitle")},
            {BoxingAbilities::listOfHaymakerAbilityKeys(false), LanguageHelper::key("Punch_HaymakerTitle")},
        };
        // A group without a trained ability gives no line. A key found in none of the groups would
        // earn its shard but not show up here.
        for (const auto& [keys, title] : groups)
            if (auto line = getTrainingMessageLine(trained, keys, LanguageHelper::get(title)))
                body += *line + "\n";
        if (getDrugsInSystem() > 0) body.append("\n").append(LanguageHelper::get("Messages_TrainDrugDesc"));
    }
    messages().addMessage("Gym", LanguageHelper::get("Messages_TrainTitle"), body);
}

std::optional<std::string> UserTraining::getTrainingMessageLine(const std::vector<std::string>& trained,
                                                                const std::vector<std::string>& eligibleKeys,
                                                                const std::string& title) {
    std::vector<std::string> inGroup;
    for (const auto& key : trained)
        if (std::find(eligibleKeys.begin(), eligibleKeys.end(), key) != eligibleKeys.end())
            inGroup.push_back(key);
    if (inGroup.empty()) return std::nullopt;
    std::vector<std::string> entries;
    // The map hands the names over in sorted order. Trained keys A, B, B become "A" and "B(x2)".
    for (const auto& [name, count] : toAbilityDict(inGroup))
        entries.push_back(count == 1 ? name : TextFormat::format("%s(x%d)", name.c_str(), count));
    return title + " - " + Helper::arrayToStringList(entries, false, true);
}

// Counts by display name, not key, so two keys with the same name share one entry. A key without a
// name is shown as it is.
std::map<std::string, int> UserTraining::toAbilityDict(const std::vector<std::string>& keys) {
    std::map<std::string, int> counts;
    for (const auto& key : keys) ++counts[BoxingAbilities::getAbilityDisplayName(key, false).value_or(key)];
    return counts;
}

void UserTraining::debug() const {
    for (const auto& f : fields()) {
        const std::string label = std::string("_").append(f.name);
        platform::logLine("%-19s:%d", label.c_str(), this->*f.member);
    }
}

// --- Archive ---

template <class Self, class Io>
void UserTraining::serialise(Self& self, Io io) {
    for (const auto& f : fields()) io.int32(f.archiveKey, self.*f.member);
}

void UserTraining::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void UserTraining::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

// Every field stays at 0 or above and the bars owned within 30, whatever the archive holds.
void UserTraining::validate() {
    // The floor comes first, as the caps below only limit from above.
    for (const auto& f : fields()) this->*f.member = std::max(this->*f.member, 0);
    // Capped one by one before getUsedCount() adds them, which keeps that sum at 180 or less, far
    // from overflow.
    for (int32_t* bars : {&skipping_, &shadowBoxing_, &spar_, &speedBag_, &punchBag_, &weights_})
        *bars = std::min(*bars, kMaxBars);
    // Idle bars give way to assigned ones: with 28 assigned, a loaded 5 becomes 2. The inner max
    // stops the room left from going negative.
    barsAvailable_ = std::min(barsAvailable_, std::max(kMaxBars - getUsedCount(), 0));
    // Six counters of at most 1000 keep getDrugsInSystem() within 6000 after a load.
    for (int32_t* pill :
         {&drugSkipping_, &drugShadowBoxing_, &drugSpar_, &drugSpeedBag_, &drugPunchBag_, &drugWeights_})
        *pill = std::min(*pill, 1000);
}

}  // namespace velmora
