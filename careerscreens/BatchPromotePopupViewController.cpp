// The batch promotion popup.
#include "careerscreens/BatchPromotePopupViewController.h"

#include <cmath>

#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/CareerPurchases.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "shell/ScreenParts.h"
#include "shell/SoundEffectFactory.h"

namespace velmora {

using namespace platform::ui;
using platform::Colour;
using P = ScreenParts;

namespace {

// Level 12 becomes "L12".
std::string levelText(int32_t level) {
    return std::string("L").append(std::to_string(level));
}

// Grey for nothing to pay, white when it can be paid, red when it cannot.
Colour costColour(int64_t cost, bool affordable) {
    // Zero is tested first because a balance also covers a cost of 0, which would then come out
    // white, as if there were something to pay.
    if (cost == 0) return Colour::grey(1.0 / 3.0);
    return affordable ? Colour{1, 1, 1, 1} : P::rgb(BatchPromotePopupViewController::kShortColour);
}

}  // namespace

BatchPromotePopupViewController::BatchPromotePopupViewController() {
    declareOutlet("lblTitle", lblTitle_);
    declareOutlet("lblAvailableTitle", lblAvailableTitle_);
    declareOutlet("lblAvailableMoney", lblAvailableMoney_);
    declareOutlet("lblAvailableShards", lblAvailableShards_);
    declareOutlet("imgAvailableShards", imgAvailableShards_);
    declareOutlet("lblCostTitle", lblCostTitle_);
    declareOutlet("lblCostMoney", lblCostMoney_);
    declareOutlet("lblCostShards", lblCostShards_);
    declareOutlet("imgCostShards", imgCostShards_);
    declareOutlet("lvlLevelCurrent", lvlLevelCurrent_);
    declareOutlet("lvlLevelNew", lvlLevelNew_);
    declareOutlet("sliderLevel", sliderLevel_);
    declareOutlet("btnNo", btnNo_);
    declareOutlet("btnYes", btnYes_);
    bindAction("sliderChanged", [this](Control&) { sliderChanged(); });
    bindAction("btnYesPressed", [this](Control&) { btnYesPressed(); });
    bindAction("btnNoPressed", [this](Control&) { btnNoPressed(); });
}

// Looks the ability up again by its key at each call, so abilityKey_ must be set before the popup
// appears. The callers handle a null result; the boxer and its abilities must exist.
AbilityLevel* BatchPromotePopupViewController::ability() const {
    return career().userBoxer()->abilities()->getAbility(abilityKey_);
}

int32_t BatchPromotePopupViewController::shardType() const {
    return BoxingAbilities::getAbilityShardType(abilityKey_);
}

void BatchPromotePopupViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    if (!sliderLevel_) return;
    sliderLevel_->maximumTrackImage = Image::named("slider-track.png");
    sliderLevel_->minimumTrackImage = Image::named("slider-track-fill-blue.png");
    sliderLevel_->minimumTrackCapLeft = kTrackCap;
    sliderLevel_->minimumTrackCapRight = kTrackCap;
    sliderLevel_->thumbImage = Image::named("slider-cap.png");
    sliderLevel_->trackHeight = kTrackHeight;
}

void BatchPromotePopupViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Makes the buttons work again when the same popup is shown once more; close() leaves the flag
    // set.
    closing_ = false;
    // Money and shards are read once per appearance. The slider's limit, the affordability checks
    // and the labels all use these two values, so a change in the balance while the popup is open
    // is not seen.
    avMoney_ = career().userFinance()->getBalance();
    const int32_t kind = shardType();
    // A shard type outside the known range counts as 0 shards, without asking the boxer for it.
    avShards_ = kind >= ShardTypeFitness && kind <= ShardTypeOffense
                    ? career().userBoxer()->getShardCountForType(kind)
                    : 0;
    // An ability without a display name shows its key.
    P::setText(lblTitle_.get(),
               BoxingAbilities::getAbilityDisplayName(abilityKey_, true).value_or(abilityKey_));
    initAvailable();
    initCost();
    // The slider needs the amounts read above to find its limit, and refreshSliderValues() reads
    // the slider, so this order matters.
    initSlider();
    refreshSliderValues();
}

void BatchPromotePopupViewController::initAvailable() {
    P::setText(lblAvailableTitle_.get(), LanguageHelper::get("Batch_Available"));
    P::setText(lblAvailableMoney_.get(), Helper::moneyToShorthand(avMoney_));
    P::setText(lblAvailableShards_.get(), std::to_string(avShards_));
    if (imgAvailableShards_) imgAvailableShards_->setImageNamed(Helper::getShardImage(shardType()));
}

void BatchPromotePopupViewController::initCost() {
    P::setText(lblCostTitle_.get(), LanguageHelper::get("Batch_Cost"));
    if (imgCostShards_) imgCostShards_->setImageNamed(Helper::getShardImage(shardType()));
}

// Lets the slider run from the current level to the highest one that the money and shards allow.
// At level 4 with a limit of 9 it runs from 4 to 9 and starts at 4, with both labels at "L4".
// Without an ability it runs from 0 to 0.
void BatchPromotePopupViewController::initSlider() {
    const AbilityLevel* level = ability();
    const int32_t current = level ? level->currentLevel() : 0;
    const int32_t highest = level ? level->getBatchMaxPromoteLevel(avMoney_, avShards_) : current;
    if (sliderLevel_) {
        // The range is set before the value, so that the current level is placed within this
        // ability's limits and not those of an earlier one.
        sliderLevel_->setRange(current, highest);
        sliderLevel_->setValue(current);
    }
    P::setText(lvlLevelCurrent_.get(), levelText(current));
    P::setText(lvlLevelNew_.get(), levelText(current));
}

int32_t BatchPromotePopupViewController::chosenLevel() const {
    if (!sliderLevel_) return ability() ? ability()->currentLevel() : 0;
    // The slider moves continuously, so its value is rounded to the nearest level: 6.4 gives 6 and
    // 6.5 gives 7. Cutting off the fraction would reach the top level only at the very end of the
    // track.
    return static_cast<int32_t>(std::round(sliderLevel_->value()));
}

bool BatchPromotePopupViewController::canAffordMoney() const {
    const AbilityLevel* level = ability();
    // The cost is that of reaching the chosen level, and a balance equal to it is enough. Without
    // an ability nothing can be afforded.
    return level && avMoney_ >= level->gatBatchPromoteCost(chosenLevel());
}

bool BatchPromotePopupViewController::canAffordShards() const {
    const AbilityLevel* level = ability();
    return level && avShards_ >= level->gatBatchShardCost(chosenLevel());
}

void BatchPromotePopupViewController::sliderChanged() {
    refreshSliderValues();
}

// Brings the new level, both costs and the yes button in line with the slider. It runs on each
// appearance and after each slider move, and changes nothing in the career.
void BatchPromotePopupViewController::refreshSliderValues() {
    const AbilityLevel* level = ability();
    const int32_t chosen = chosenLevel();
    const int64_t money = level ? level->gatBatchPromoteCost(chosen) : 0;
    const int64_t shards = level ? level->gatBatchShardCost(chosen) : 0;
    P::setText(lvlLevelNew_.get(), levelText(chosen));
    if (lblCostMoney_) {
        // With the slider still at its start there may be nothing to pay, and a cost below 1 shows
        // as dashes.
        lblCostMoney_->setText(money >= 1 ? Helper::moneyToShorthand(money) : "--");
        lblCostMoney_->setTextColour(costColour(money, canAffordMoney()));
    }
    if (lblCostShards_) {
        lblCostShards_->setText(money >= 1 ? std::to_string(shards) : "--");
        lblCostShards_->setTextColour(costColour(shards, canAffordShards()));
    }
    const bool enabled = (money >= 1 && canAffordMoney()) || (shards != 0 && canAffordShards());
    // The labels are already up to date here, so a layout without the button still shows the
    // costs.
    if (!btnYes_) return;
    btnYes_->setEnabled(enabled);
    if (ImageView* icon = btnYes_->getIcon()) icon->setAlpha(enabled ? 1.0 : kDisabledIconAlpha);
}

void BatchPromotePopupViewController::doPromotion() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::CashRegister);
    AbilityLevel* level = ability();
    // The target must lie above the current level, so at level 4 a chosen level of 4 buys nothing.
    // This also covers a missing slider, where chosenLevel() returns the current level.
    if (!level || chosenLevel() <= level->currentLevel()) return;
    // The last argument is the level to reach, not the number of levels to add: going from 4 to 7
    // passes 7.
    CareerPurchases::buyBatchPromotion(career(), *level, shardType(), chosenLevel());
}

void BatchPromotePopupViewController::close(const Block& block) {
    // A second press while the popup fades out would pay a second time.
    if (closing_) return;
    // Set before the animated dismissal starts, so a press during it finds the popup already
    // closing.
    closing_ = true;
    dismissViewController(true, block);
}

void BatchPromotePopupViewController::btnYesPressed() {
    // close() has the same check, but the purchase runs before it and so needs its own.
    if (closing_) return;
    doPromotion();
    // The block is handed over after the purchase, so whatever it refreshes comes after the
    // promotion.
    close(yesBlock_);
}

// Leaves without buying; only the block differs from the end of btnYesPressed().
void BatchPromotePopupViewController::btnNoPressed() {
    close(noBlock_);
}

}  // namespace velmora
