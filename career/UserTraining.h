// The player's training: bars bought and assigned to six exercises, performance pills and
// their overdose, forced rest and skipped weeks, and the weekly training report.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/archive/Archivable.h"

namespace velmora {

// Holds the counters behind the weekly training and the calls that change them. Screens assign
// bars and take pills through the setters and the take calls, and weeklyProcessing() then spends a
// week on that state. Injuries are read from the attached boxer and messages go to his career, so
// attach() must precede weekly processing. The setters store what they are given; limits are
// applied on loading.
class UserBoxer;
class UserMessages;

class UserTraining : public platform::Archivable {
public:
    // Bars a reset leaves the player with, all of them unassigned.
    static constexpr int32_t kStartingBars = 3;
    // Also the length of the price table; raised without new prices there, the added entries would
    // be 0.
    static constexpr int32_t kMaxBars = 30;
    // Weeks one pill adds to its exercise's counter.
    static constexpr int32_t kPillWeeks = 6;

    // Puts the starting bars in place, since the member initialisers alone would leave none.
    UserTraining() { reset(); }
    // Set by the boxer who holds this training: his injuries decide, his career's inbox is told.
    void attach(UserBoxer& owner) { owner_ = &owner; }

    void reset();
    void weeklyProcessing();
    // Needs fewer than 8 injury weeks and both week counters at 0.
    bool isOkToTrain() const;
    bool isLightTrainingOnly() const;
    void clearDrugs();
    // Price of the next bar for someone who owns this many; nothing is bought or counted here.
    static int32_t getBarCost(int32_t barsOwned);
    int32_t getPillCost() const;
    // Bars assigned over the six exercises. Assigned and idle bars are kept apart, so moving a bar
    // means changing both its exercise and barsAvailable.
    int32_t getUsedCount() const;
    int32_t getUnusedCount() const { return barsAvailable_; }
    int32_t getTotalBarCount() const { return getUsedCount() + getUnusedCount(); }

    // Pills on one exercise lengthen the effect, not its strength: two in a row make 12 weeks,
    // still one extra shard a week. The larger total brings an overdose closer. pillsBought, which
    // sets the price, is not touched.
    void takeSkippingPill() { drugSkipping_ += kPillWeeks; }
    void takeShadowBoxingPill() { drugShadowBoxing_ += kPillWeeks; }
    void takeSparPill() { drugSpar_ += kPillWeeks; }
    void takeSpeedBagPill() { drugSpeedBag_ += kPillWeeks; }
    void takePunchBagPill() { drugPunchBag_ += kPillWeeks; }
    void takeWeightPill() { drugWeights_ += kPillWeeks; }
    int32_t getDrugsInSystem() const;
    void reduceDrugsInSystem();

    bool handleDrugOverDoseMessage();
    void isBarsUnused();
    // Appends to trained without clearing it, so one list can gather all six exercises.
    void addAbilities(const std::vector<std::string>& keys, int32_t count, bool lightTrain,
                      std::vector<std::string>& trained);
    void handleTrainingMessage(const std::vector<std::string>& trained, bool lightTrain);
    static std::optional<std::string> getTrainingMessageLine(const std::vector<std::string>& trained,
                                                             const std::vector<std::string>& eligibleKeys,
                                                             const std::string& title);
    static std::map<std::string, int> toAbilityDict(const std::vector<std::string>& keys);

    int32_t barsAvailable() const { return barsAvailable_; }
    void setBarsAvailable(int32_t v) { barsAvailable_ = v; }
    int32_t cannotTrainWeeks() const { return cannotTrainWeeks_; }
    int32_t pillsBought() const { return pillsBought_; }
    void setPillsBought(int32_t v) { pillsBought_ = v; }
    int32_t skipTrainingWeeks() const { return skipTrainingWeeks_; }
    void setSkipTrainingWeeks(int32_t v) { skipTrainingWeeks_ = v; }
    int32_t skipping() const { return skipping_; }
    void setSkipping(int32_t v) { skipping_ = v; }
    int32_t shadowBoxing() const { return shadowBoxing_; }
    void setShadowBoxing(int32_t v) { shadowBoxing_ = v; }
    int32_t spar() const { return spar_; }
    void setSpar(int32_t v) { spar_ = v; }
    int32_t speedBag() const { return speedBag_; }
    void setSpeedBag(int32_t v) { speedBag_ = v; }
    int32_t punchBag() const { return punchBag_; }
    void setPunchBag(int32_t v) { punchBag_ = v; }
    int32_t weights() const { return weights_; }
    void setWeights(int32_t v) { weights_ = v; }
    int32_t drugSkipping() const { return drugSkipping_; }
    int32_t drugShadowBoxing() const { return drugShadowBoxing_; }
    int32_t drugSpar() const { return drugSpar_; }
    int32_t drugSpeedBag() const { return drugSpeedBag_; }
    int32_t drugPunchBag() const { return drugPunchBag_; }
    int32_t drugWeights() const { return drugWeights_; }

    void debug() const;

    const char* archiveClassName() const override { return "UserTraining"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    UserBoxer& boxer() const { return *owner_; }
    UserMessages& messages() const;

    // Not owned and not saved; after a load it still has to come from attach().
    UserBoxer* owner_ = nullptr;
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    struct Field {
        const char* name;
        const char* archiveKey;
        // A pointer to member, so one static table works for each instance, const or not.
        int32_t UserTraining::*member;
    };
    static const std::vector<Field>& fields();
    void train();
    void rest();

    int32_t barsAvailable_ = 0;
    // Forced rest still to serve after an overdose; counted down by rest() alone.
    int32_t cannotTrainWeeks_ = 0;
    // Raises the pill price; unlike the drug counters it does not fall from week to week.
    int32_t pillsBought_ = 0;
    // Weeks without training still to come, set from outside and taken off before any forced rest.
    int32_t skipTrainingWeeks_ = 0;
    // From here to weights_: bars per exercise, each worth one shard in a training week.
    int32_t skipping_ = 0;
    int32_t shadowBoxing_ = 0;
    int32_t spar_ = 0;
    int32_t speedBag_ = 0;
    int32_t punchBag_ = 0;
    int32_t weights_ = 0;
    // From here on: weeks each exercise's pill still runs. The overdose check adds up all six.
    int32_t drugSkipping_ = 0;
    int32_t drugShadowBoxing_ = 0;
    int32_t drugSpar_ = 0;
    int32_t drugSpeedBag_ = 0;
    int32_t drugPunchBag_ = 0;
    int32_t drugWeights_ = 0;
};

}  // namespace velmora
