// The achievements screen.
#include "careerscreens/AchievementViewController.h"

#include <string>

#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"
#include "platform/ui/Layer.h"
#include "shell/GameCenterHelper.h"
#include "shell/NotificationCenter.h"
#include "shell/ScreenParts.h"
#include "shell/effects/GfxHelper.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

namespace {

// The earned trophy's two decorations turn the opposite ways, without end; other states
// show them still and hidden.
void showDecorations(View* cell, bool spinning) {
    struct Spin {
        int tag;
        double degrees, seconds;
    };
    // The tags pick out the two decorations within the cell. The inner one turns 360 degrees in 10
    // seconds, 36 degrees a second. The outer one takes 20 seconds for a turn the other way, 18
    // degrees a second.
    const Spin spins[] = {{103, 360, AchievementViewController::kInnerSpinSeconds},
                          {104, -360, AchievementViewController::kOuterSpinSeconds}};
    for (const Spin& spin : spins) {
        View* view = cell->viewWithTag(spin.tag);
        if (!view) continue;
        view->setHidden(!spinning);
        // The old rotation is removed before a new one may start, since the collection view reuses
        // cells: a cell that was spinning for one achievement may now show another that must stand
        // still.
        view->layer().removeAnimation(GfxHelper::kRotationKey);
        if (spinning) GfxHelper::rotateView(view, spin.seconds, spin.degrees, Animation::kEndless);
    }
}

}  // namespace

// The career's achievements are dereferenced without a check, so they must exist before the screen
// appears. The reference is not const because claim() changes them through it.
UserAchievements& AchievementViewController::achievementsOfCareer() const {
    return *career().userAchievements();
}

AchievementViewController::AchievementViewController() {
    // Each view is checked before use in the methods below, so a layout without one of them loses
    // that part of the screen only.
    declareOutlet("collAchievements", collAchievements_);
    declareOutlet("lblTitle", lblTitle_);
    declareOutlet("lblCount", lblCount_);
    declareOutlet("btnBack", btnBack_);
    declareOutlet("btnGameCenter", btnGameCenter_);
    bindAction("btnBackPressed", [this](Control&) { btnBackPressed(); });
    bindAction("gameCenterPressed", [this](Control&) { gameCenterPressed(); });
}

void AchievementViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    if (collAchievements_) {
        collAchievements_->setDataSource(this);
        collAchievements_->setDelegate(this);
    }
    // Built once here and used again for the burst of each claim.
    particles_ = ParticleFactory::buildParticlesDefault();
}

void AchievementViewController::languageSetup() {
    const std::pair<RKButton*, const char*> captions[] = {
        {btnBack_.get(), LanguageHelper::key("MiscBack")},
        {btnGameCenter_.get(), LanguageHelper::key("Achieve_Leaderboard")}};
    for (const auto& [button, key] : captions)
        if (button)
            if (Label* label = button->getLabel()) label->setText(LanguageHelper::get(key));
}

// Builds the sorted list that the grid shows and then redraws the grid from the top. The list is
// filled before reloadData() because numberOfItems(), cellForItem() and didSelectItem() all index
// into it. claim() does not sort again, so rows keep their places while the screen stays open.
void AchievementViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    const UserAchievements& all = achievementsOfCareer();
    achievements_ = SortHelper::sortAchievementsByType(all.achievements());
    if (lblCount_)
        lblCount_->setText(std::to_string(all.getEarnedCount()) + "/" + std::to_string(achievements_.size()));
    if (lblTitle_) lblTitle_->setText(LanguageHelper::get("Achieve_Title"));
    if (collAchievements_) {
        collAchievements_->setContentOffset({0, 0}, false);
        collAchievements_->reloadData();
    }
}

void AchievementViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    displayHelpPanel("HELP_POPUP_ACHIEVEMENTS");
}

void AchievementViewController::showUserReward(int32_t rewardType, int32_t reward, ImageView* icon,
                                               Label* label, const platform::Colour& textColour) {
    // The text starts as a plain count, so a reward of 5 medals reads "x5"; only money replaces it
    // with its short form. The image stays empty for an unknown kind, and that is what the check
    // after the switch relies on.
    std::string image, text = std::string("x").append(std::to_string(reward));
    switch (rewardType) {
        case ACHIEVEMENT_REWARD_MONEY:
            image = "MoneyCropped";
            text = Helper::moneyToShorthand(reward);
            break;
        case ACHIEVEMENT_REWARD_SHARD_OFFENSE:
            image = Helper::getShardImage(2);
            break;
        case ACHIEVEMENT_REWARD_SHARD_DEFENSE:
            image = Helper::getShardImage(1);
            break;
        case ACHIEVEMENT_REWARD_SHARD_FITNESS:
            image = Helper::getShardImage(0);
            break;
        case ACHIEVEMENT_REWARD_MEDALS:
            image = "Medal";
            break;
        default:
            break;
    }
    if (!image.empty()) {
        if (icon) icon->setImageNamed(image);
        if (label) label->setText(text);
    }
    if (label) label->setTextColour(textColour);
}

void AchievementViewController::gameCenterPressed() {
    P::play(SoundEffect::Click);
    const auto& boxer = *career().userBoxer();
    // The result of the submission decides what follows: on success a notification with this
    // controller as its sender asks for the leaderboard, otherwise a dialog gives the problem
    // text.
    if (GameCenterHelper::sharedInstance().submitReputation(boxer.getReputation(), boxer.getName()))
        NotificationCenter::defaultCenter().post(GameCenterHelper::kShowGameCenterNotification, this);
    else
        displayDialog(LanguageHelper::get(GameCenterHelper::kProblemTextKey));
}

void AchievementViewController::btnBackPressed() {
    P::play(SoundEffect::Click);
    vcBack();
}

int AchievementViewController::numberOfItems(CollectionView&, int) {
    return static_cast<int>(achievements_.size());
}

// Draws one of three states: claimed, waiting, or not yet earned. Cells are reused, so colours,
// background and visibility are set in every state, also when they go back to the plain look;
// otherwise a cell could keep the highlight of the row it showed before.
std::shared_ptr<CollectionViewCell> AchievementViewController::cellForItem(CollectionView& view,
                                                                           IndexPath path) {
    if (path.row < 0 || static_cast<size_t>(path.row) >= achievements_.size()) return nullptr;
    auto cell = view.dequeueReusableCell("AchieveCell");
    if (!cell) return cell;
    const Achievement& a = *achievements_[static_cast<size_t>(path.row)];
    // Waiting means earned but not claimed. It turns on the tap caption with its coloured
    // background, the spinning decorations and the yellow reward text. Once the reward is claimed,
    // all three go away.
    const bool waiting = a.earned() && !a.claimed();
    if (auto* caption = cell->viewWithTag<Label>(101)) {
        caption->setText(a.claimed() ? LanguageHelper::get("Achieve_Claimed")
                         : waiting   ? LanguageHelper::get("Achieve_TapHere")
                                     : UserAchievements::getTitle(a.achieveType()));
        caption->setTextColour(a.claimed() ? platform::Colour::grey(0.33) : platform::colours::white);
        caption->setBackgroundColour(waiting ? Helper::colourFromRGB(kTapHereColour)
                                             : platform::colours::clear);
    }
    if (auto* trophy = cell->viewWithTag<ImageView>(102))
        trophy->setImageNamed(UserAchievements::getIcon(path.row, a.claimed()));
    showDecorations(cell.get(), waiting);
    auto* icon = cell->viewWithTag<ImageView>(105);
    auto* label = cell->viewWithTag<Label>(106);
    // The reward is hidden once claimed and must be shown again explicitly for a reused cell.
    // showUserReward() is skipped for a claimed one, as nothing it draws would be seen.
    for (View* v : {static_cast<View*>(icon), static_cast<View*>(label)})
        if (v) v->setHidden(a.claimed());
    if (!a.claimed())
        showUserReward(a.rewardType(), a.reward(), icon, label,
                       waiting ? platform::colours::yellow : platform::colours::white);
    return cell;
}

void AchievementViewController::didSelectItem(CollectionView&, IndexPath path) {
    P::play(SoundEffect::Click);
    if (path.row < 0 || static_cast<size_t>(path.row) >= achievements_.size()) return;
    const Achievement& a = *achievements_[static_cast<size_t>(path.row)];
    // The career's achievements decide by type whether the reward can be claimed; if not, the tap
    // shows the description instead.
    if (!achievementsOfCareer().canClaim(a.achieveType())) {
        displayDialog(UserAchievements::getDesc(a.achieveType()));
        return;
    }
    claim(a, path);
}

// Claims the reward, then shows a burst of particles over the tapped trophy. The reference points
// into achievements_, which must therefore not be rebuilt during the call.
void AchievementViewController::claim(const Achievement& achievement, IndexPath path) {
    P::play(SoundEffect::LevelUp1);
    // A refused claim stops here, so neither the burst nor the redraw suggests that a reward was
    // paid.
    if (!achievementsOfCareer().claim(achievement.achieveType())) return;
    if (collAchievements_) {
        // The item's rectangle is in the collection view's coordinates, while the burst is placed
        // in the controller's root view, so it is converted first. The burst starts at the centre:
        // an origin x of 40 with a width of 60 gives 70.
        const platform::Rect frame =
            collAchievements_->convertRectToView(collAchievements_->rectForItem(path), &view());
        ParticleFactory::explodeAtPoint(
            &view(), {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2},
            particles_);
        // Redraws the cells so that the trophy loses its caption, decorations and reward at once.
        collAchievements_->reloadData();
    }
}

}  // namespace velmora
