// The opponent carousel.
#include "fightscreens/OpponentViewController.h"

#include <algorithm>

#include "career/CountryFactory.h"
#include "career/StaffManager.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "career/UserStaff.h"
#include "fight/FightReward.h"
#include "fightscreens/FightLooks.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/ui/ImageView.h"
#include "shell/GameViewFactory.h"
#include "shell/ScreenParts.h"
#include "shell/controls/RKAvatarView.h"

namespace velmora {

using namespace platform::ui;
using platform::Colour;
using P = ScreenParts;

namespace {

// Whether the list has been shown in this run of the game: the first showing scrolls to the
// player's card, later ones jump there.
bool shownThisRun = false;

const Colour kDarkGrey{0.333, 0.333, 0.333, 1};
constexpr double kAvatarCorner = 12;
constexpr double kGlovesOffset = 0.2;

// Climbs a number of parents from a view, giving null when the view is null or the chain ends
// early. Callers pass a label and get the frame drawn around it, and setBorder accepts the null.
View* up(View* view, int levels) {
    for (int i = 0; view && i < levels; ++i) view = view->superview();
    return view;
}

void setBorder(View* view, const Colour& colour) {
    if (view) view->setBorderColour(colour);
}

// Decided by the object's type, not by comparing it with the career's boxer.
bool isPlayer(const BoxingPerson& boxer) {
    return dynamic_cast<const UserBoxer*>(&boxer) != nullptr;
}

}  // namespace

// Outlets and actions are tied to members by their string names. The actions capture a plain this,
// as they belong to the screen itself.
OpponentViewController::OpponentViewController() {
    declareOutlet("lblClassificationTitle", lblClassificationTitle_);
    declareOutlet("btnNavUp", btnNavUp_);
    declareOutlet("btnNavDown", btnNavDown_);
    declareOutlet("btnStaffManager", btnStaffManager_);
    declareOutlet("opponentCarousel", opponentCarousel_);
    declareOutlet("viewCompleted", viewCompleted_);
    declareOutlet("lblCompleted", lblCompleted_);
    bindAction("btnBackPressed", [this](Control&) {
        P::play(SoundEffect::Click);
        vcBack();
    });
    bindAction("btnNavLeftPressed", [this](Control&) { btnNavLeftPressed(); });
    bindAction("btnNavRightPressed", [this](Control&) { btnNavRightPressed(); });
    bindAction("btnNavHomePressed", [this](Control&) { btnNavHomePressed(); });
    bindAction("btnBoxingClassUpPressed", [this](Control&) { btnBoxingClassUpPressed(); });
    bindAction("btnBoxingClassDownPressed", [this](Control&) { btnBoxingClassDownPressed(); });
    bindAction("btnStaffManagerPressed", [this](Control&) { btnStaffManagerPressed(); });
}

OpponentViewController::~OpponentViewController() {
    // The carousel was given plain pointers to this screen in viewDidLoad. They are cleared here
    // so that a carousel which outlives the screen does not call into a destroyed object.
    if (opponentCarousel_) {
        opponentCarousel_->setDataSource(nullptr);
        opponentCarousel_->setDelegate(nullptr);
    }
}

void OpponentViewController::resetFirstShow() {
    // The next viewDidAppear will again scroll to the player's card instead of jumping.
    shownThisRun = false;
}

// Side of a square card: a share of the screen's shorter side, so turning the screen does not
// change it. The lower limit is applied last and wins over the upper one.
double OpponentViewController::getCarouselViewSize(platform::Size screen) {
    const double side = std::min(screen.width, screen.height) * kCardShare;
    return std::max(std::min(side, kMaxCard), kMinCard);
}

void OpponentViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    if (opponentCarousel_) {
        opponentCarousel_->setDataSource(this);
        opponentCarousel_->setDelegate(this);
        opponentCarousel_->setClipsToBounds(true);
    }
    // Measured once per load; buildCard uses it for both the width and the height of the cards.
    carouselViewSize_ = getCarouselViewSize(Helper::getScreenSize());
}

void OpponentViewController::languageSetup() {
    if (lblCompleted_) lblCompleted_->setText(LanguageHelper::get("Opponent_EventCompleted"));
    FightLooks::setButtonCaption(view(), "btnBack", LanguageHelper::get("MiscBack"));
}

void OpponentViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    if (!fightConfig_) return;
    if (opponentCarousel_)
        opponentCarousel_->setType(fightConfig_->isEventFight() ? CarouselType::Linear
                                                                : CarouselType::InvertedCylinder);
    // The manager must be known before viewDidAppear loads the cards, because purseFor adds the
    // manager's bonus to the money they show. Looking it up at each appearance also picks up a
    // manager hired on the staff screen.
    refreshManager();
    // Hidden at each appearance; viewClassification shows it again if the list turns out empty.
    if (viewCompleted_) viewCompleted_->setHidden(true);
    const bool nav = fightConfig_->isNavEnabled();
    if (btnNavUp_) btnNavUp_->setHidden(!nav);
    if (btnNavDown_) btnNavDown_->setHidden(!nav);
}

void OpponentViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    if (!fightConfig_) return;
    // The flag is read before it is set on the next line; the other order would never animate.
    viewClassification(true, !shownThisRun);
    shownThisRun = true;
    if (auto help = fightConfig_->getHelpPopup()) displayHelpPanel(*help);
}

// Loads the current list from the config and places the carousel. With locate it goes to the
// player's card, scrolling or jumping as animate says; without it, or when the player is not in
// the list, it goes to the first card.
void OpponentViewController::viewClassification(bool locate, bool animate) {
    if (!fightConfig_) return;
    if (lblClassificationTitle_) lblClassificationTitle_->setText(fightConfig_->getTitle().value_or(""));
    // Must come before reloadData, since the carousel's callbacks take their count and cards from
    // opponents_.
    opponents_ = fightConfig_->getOpponents();
    if (opponents_.empty() && viewCompleted_) viewCompleted_->setHidden(false);
    CarouselView* carousel = opponentCarousel_.get();
    if (!carousel) return;
    carousel->reloadData();
    const auto player = career().userBoxer();
    // Compares pointers, so the player is found only if the list holds the career's own boxer
    // object, not a copy. If that is the third entry, the index is 2.
    const auto it =
        std::find(opponents_.begin(), opponents_.end(), std::static_pointer_cast<BoxingPerson>(player));
    if (!locate || it == opponents_.end()) {
        carousel->setCurrentItemIndex(0);
        return;
    }
    const int index = static_cast<int>(it - opponents_.begin());
    if (animate)
        carousel->scrollToItemAtIndex(index, kScrollSeconds);
    else
        carousel->setCurrentItemIndex(index);
}

// The win purse for an opponent, with the manager's bonus added to the money alone; shards and
// medals stay as they are. Money of 1000 with a bonus of 100 gives 1100. Both the card and the
// fight take their purse from here, so the player is shown what is later passed to setFight. Null
// means there is nothing to win.
std::shared_ptr<FightReward> OpponentViewController::purseFor(const BoxingPerson& opponent) const {
    auto reward = fightConfig_ ? fightConfig_->getWinRewards(opponent) : nullptr;
    if (!reward) return nullptr;
    if (fightConfig_->useStaffManager() && staffManager_)
        reward->setMoney(reward->money() + staffManager_->getBonusMoney(reward->money()));
    return reward;
}

int OpponentViewController::numberOfItemsInCarousel(CarouselView&) {
    return static_cast<int>(opponents_.size());
}

std::shared_ptr<View> OpponentViewController::carouselViewForItem(CarouselView&, int index,
                                                                  std::shared_ptr<View>) {
    // The old view offered for reuse is ignored, and a card is built afresh for each request. The
    // player and the opponents have different layouts.
    if (index < 0 || index >= static_cast<int>(opponents_.size())) return nullptr;
    return buildCard(opponents_[static_cast<size_t>(index)], index);
}

double OpponentViewController::carouselValueForOption(CarouselView&, CarouselOption option,
                                                      double defaultValue) {
    // Wrapping is turned off, so the list has a real first and last card for the left and right
    // buttons to go to.
    return option == CarouselOption::Wrap ? 0 : defaultValue;
}

// Builds one card from the player's or the opponents' layout. The views are found by tag, and a
// null carousel or layout gives no card. The common parts are filled first, then the injury for
// the player or the purse for an opponent.
std::shared_ptr<View> OpponentViewController::buildCard(const std::shared_ptr<BoxingPerson>& boxer,
                                                        int index) {
    const bool player = isPlayer(*boxer);
    auto card = opponentCarousel_
                    ? opponentCarousel_->makeItemView(player ? "UserCarouselView" : "BoxerCarouselView")
                    : nullptr;
    if (!card) return nullptr;
    card->setFrame({{0, 0}, {carouselViewSize_, carouselViewSize_}});
    // Laid out at its final size before the avatar and its gloves are set up.
    card->layoutIfNeeded();
    // The star picture and the printed number both come from this one integer, so they cannot
    // disagree.
    const int32_t reputation = static_cast<int32_t>(boxer->getReputation());
    // The rank is the place in the list: index 0 is shown as 1 with its suffix.
    P::setLabel(card.get(), kRankTag, Helper::suffix(index + 1));
    if (auto* flag = card->viewWithTag<ImageView>(kFlagTag))
        flag->setImageNamed(
            CountryFactory::sharedInstance().getFlagForCountry(boxer->countryCode()).value_or(""));
    P::setLabel(card.get(), kNameTag, boxer->getInitialAndSurname(true));
    if (auto* star = card->viewWithTag<ImageView>(kStarTag))
        star->setImageNamed(Helper::getStarImage(reputation));
    P::setLabel(card.get(), kRepTag, std::to_string(reputation));
    auto* avatar = card->viewWithTag<RKAvatarView>(kAvatarTag);
    if (avatar) {
        if (boxer->avatar()) avatar->showAvatar(*boxer->avatar());
        avatar->addGlovesYOffsetPercent(kGlovesOffset);
        avatar->setClipsToBounds(true);
        avatar->setCornerRadius(kAvatarCorner);
        avatar->setBorderWidth(1);
        avatar->setBackgroundColour({1, 1, 1, 0.1});
    }
    const auto player0 = career().userBoxer();
    // The player's own card is never eligible, so its rim stays dark grey, like that of an
    // opponent the config does not allow.
    const bool eligible = !player && player0 && fightConfig_->isEligibleOpponent(*player0, *boxer);
    const Colour& rim = eligible ? platform::colours::white : kDarkGrey;
    // The rim goes on the avatar itself and on the frames around the rank, name and reputation
    // labels. The name sits one level deeper, hence 2 levels up.
    for (View* frame : {static_cast<View*>(avatar), up(card->viewWithTag(kRankTag), 1),
                        up(card->viewWithTag(kNameTag), 2), up(card->viewWithTag(kRepTag), 1)})
        setBorder(frame, rim);
    if (player)
        fillInjury(*card);
    else
        fillOpponentRewards(*card, *boxer);
    return card;
}

void OpponentViewController::fillOpponentRewards(View& card, const BoxingPerson& boxer) {
    const auto purse = purseFor(boxer);
    // With no purse a default reward stands in, so the same code fills the card either way.
    const FightReward shown = purse ? *purse : FightReward{};
    const std::pair<int, int64_t> values[] = {{kShardOffTag, shown.shardsOff()},
                                              {kShardDefTag, shown.shardsDef()},
                                              {kShardFitTag, shown.shardsFit()},
                                              {kMedalTag, shown.medals()}};
    // The value is passed beside its text because money is formatted with commas and the rest is
    // not. A medal count of 3 shows "3" at full alpha, while 0 shows "--" at kZeroAlpha.
    const auto show = [&card](int tag, int64_t value, const std::string& text) {
        auto* label = card.viewWithTag<Label>(tag);
        if (!label) return;
        label->setText(value == 0 ? "--" : text);
        label->setAlpha(value == 0 ? kZeroAlpha : 1);
    };
    show(kMoneyTag, shown.money(), Helper::commasToMoney(shown.money()));
    for (const auto& [tag, value] : values) show(tag, value, std::to_string(value));
    const auto player = career().userBoxer();
    const bool eligible = player && fightConfig_->isEligibleOpponent(*player, boxer);
    // Walks the tags as a range, so the money, shard and medal tags must stay consecutive, with
    // money first and medals last.
    for (int tag = kMoneyTag; tag <= kMedalTag; ++tag)
        setBorder(up(card.viewWithTag(tag), 2), eligible ? platform::colours::white : kDarkGrey);
}

void OpponentViewController::fillInjury(View& card) {
    const auto player = career().userBoxer();
    const bool injured = player && player->isInjured();
    if (auto* text = card.viewWithTag<Label>(kInjuryTextTag)) {
        // The text is emptied as well as hidden when there is no injury, and the duration is asked
        // for only when there is one.
        text->setText(injured ? player->getInjuryDuration() : "");
        text->setHidden(!injured);
    }
    if (View* icon = card.viewWithTag(kInjuryIconTag)) icon->setHidden(!injured);
}

void OpponentViewController::carouselDidSelectItem(CarouselView&, int index) {
    if (!fightConfig_ || index < 0 || index >= static_cast<int>(opponents_.size())) return;
    const auto& opponent = opponents_[static_cast<size_t>(index)];
    // The purse is worked out again at the tap rather than taken from the card. The player's own
    // card is ruled out first, so no reward is asked for it.
    auto purse = isPlayer(*opponent) ? nullptr : purseFor(*opponent);
    // The player's own card, and a boxer who pays nothing, cannot be fought.
    if (!purse) {
        P::play(SoundEffect::Error);
        return;
    }
    P::play(SoundEffect::Click);
    // The fight is stored before the comparison screen is created, because that screen is handed
    // the same config and takes its two boxers from it.
    fightConfig_->setFight(opponent, career().userBoxer(), std::move(purse));
    vcShow(GameViewFactory::fighterCompareWithConfig(fightConfig_));
}

void OpponentViewController::btnNavLeftPressed() {
    P::play(SoundEffect::Click);
    if (opponentCarousel_) opponentCarousel_->scrollToItemAtIndex(0, kScrollSeconds);
}

void OpponentViewController::btnNavRightPressed() {
    P::play(SoundEffect::Click);
    // An empty list has no last card.
    if (opponentCarousel_ && !opponents_.empty())
        opponentCarousel_->scrollToItemAtIndex(static_cast<int>(opponents_.size()) - 1, kScrollSeconds);
}

void OpponentViewController::btnNavHomePressed() {
    P::play(SoundEffect::Click);
    if (!fightConfig_) return;
    fightConfig_->navHome();
    // Always scrolls to the player's card, whether or not the list was shown before.
    viewClassification(true, true);
}

// The config makes the move and reports whether it could. If not, the error sound plays and the
// list stays as it was. After a move the new list starts at its first card, without looking for
// the player.
void OpponentViewController::changeClass(bool up) {
    if (!fightConfig_) return;
    if (!(up ? fightConfig_->navUp() : fightConfig_->navDown())) {
        P::play(SoundEffect::Error);
        return;
    }
    P::play(SoundEffect::Click);
    viewClassification(false, false);
}

void OpponentViewController::btnBoxingClassUpPressed() {
    changeClass(true);
}
void OpponentViewController::btnBoxingClassDownPressed() {
    changeClass(false);
}

void OpponentViewController::refreshManager() {
    if (!btnStaffManager_) return;
    if (!fightConfig_ || !fightConfig_->useStaffManager()) {
        btnStaffManager_->setHidden(true);
        // Cleared so that purseFor adds no bonus and a tap finds no manager from an earlier fight
        // type.
        staffManager_ = nullptr;
        return;
    }
    staffManager_ = career().userStaff()->getBestManager();
    btnStaffManager_->setHidden(false);
    if (Label* label = btnStaffManager_->getLabel()) {
        // The button stays visible without a manager, dimmed and showing "--", because a tap then
        // offers the way to the staff screen.
        label->setText(staffManager_ ? staffManager_->getBonusPercentDesc() : "--");
        label->setAlpha(staffManager_ ? 1 : 0.5);
    }
}

// With a manager the tap explains the bonus; without one it asks whether to go and hire.
void OpponentViewController::btnStaffManagerPressed() {
    if (staffManager_) {
        displayDialog(LanguageHelper::get("Opponent_StaffInc", {staffManager_->getBonusPercentDesc()}));
        return;
    }
    std::weak_ptr<ViewController> weak = weak_from_this();
    displayQuestionDialog(LanguageHelper::get("Opponent_StaffNone"), [weak, this] {
        // The dialog may be answered after this screen has gone. The lock confirms that it still
        // exists and keeps it alive while the staff screen is shown.
        if (auto self = weak.lock()) vcShow(GameViewFactory::staffView());
    });
}

}  // namespace velmora
