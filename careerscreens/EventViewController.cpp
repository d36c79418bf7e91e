// The event screen.
#include "careerscreens/EventViewController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/UserBoxer.h"
#include "career/UserEvents.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/MailHelper.h"
#include "shell/NotificationCenter.h"
#include "shell/ScreenParts.h"
#include "shell/controls/RKImageProgressBar.h"
#include "shell/controls/RKShardProgressBar.h"
#include "shell/effects/CosmeticRandom.h"

namespace velmora {

using namespace platform::ui;
using platform::Colour;
using platform::Rect;
using P = ScreenParts;

namespace {

// Caption colour on the chosen panel, whose background turns white, where the white resting
// caption could not be read.
const Colour kDarkGrey{0.333, 0.333, 0.333, 1};
const Colour kRestingPanel{1, 1, 1, 0.1};

// Whatever isBad does not flag gets the gain colour, so a neutral effect shows as a gain.
Colour valueColour(const ResponseAction& action) {
    return Helper::colourFromRGB(action.isBad() ? EventViewController::kLossColour
                                                : EventViewController::kGainColour);
}

// Takes the rect by value, so a stored frame such as parentViewFrame_ stays as it was and can be
// reused for every slide.
Rect movedX(Rect r, double dx) {
    r.origin.x += dx;
    return r;
}

// The caption is found by tag inside the panel; a panel without one still gets its background.
void setPanelLook(View* panel, const Colour& background, const Colour& text) {
    if (!panel) return;
    panel->setBackgroundColour(background);
    if (auto* label = panel->viewWithTag<Label>(EventViewController::kPreTextTag)) label->setTextColour(text);
}

// Fits `panel` round the text of `label` (inside it), centred on the middle of `area`.
void hugText(View* panel, Label* label, const Rect& area) {
    // An area of zero width means no frame was captured, and wrapping text to it would give a
    // negative width.
    if (!panel || !label || area.size.width <= 0) return;
    const double pad = EventViewController::kTextPanelPadding;
    const double width = area.size.width - 2 * pad;
    // The height of 1e6 stands for unlimited, so only the width wraps the text. The result is
    // capped so that text and padding never outgrow the area. In an area 300 wide and 100 high,
    // the text gets 272 to wrap in; 40 of text gives a panel 68 high, placed 16 below the area's
    // top.
    const double textHeight = std::min(label->sizeThatFits({width, 1e6}).height, area.size.height - 2 * pad);
    const double height = textHeight + 2 * pad;
    const double y = area.origin.y + (area.size.height - height) / 2;
    panel->setFrame({{area.origin.x, y}, {area.size.width, height}});
    // The label lies inside the panel, so its origin is the padding alone and not the area's
    // position.
    label->setFrame({{pad, pad}, {width, textHeight}});
}

// The boxer's level of an effect's ability, if it names one he has.
AbilityLevel* abilityOf(const UserManager& career, const ResponseAction& action) {
    // Effects that name no ability give null here, so callers test the result before reading
    // shards from it.
    if (!action.dataAbility()) return nullptr;
    return career.userBoxer()->abilities()->getAbility(*action.dataAbility());
}

}  // namespace

// Registers every outlet and action under a string name. The action names count answers from one
// while selectAnswer counts from zero, so btn1Selected picks index 0.
EventViewController::EventViewController() {
    declareOutlet("viewParent", viewParent_);
    declareOutlet("viewDesc", viewDesc_);
    declareOutlet("lblEventDesc", lblEventDesc_);
    declareOutlet("btnResp1", btnResp1_);
    declareOutlet("btnResp2", btnResp2_);
    declareOutlet("btnResp3", btnResp3_);
    declareOutlet("btnResp4", btnResp4_);
    declareOutlet("viewRewardParent", viewRewardParent_);
    declareOutlet("viewRewardDesc", viewRewardDesc_);
    declareOutlet("lblRewardDesc", lblRewardDesc_);
    declareOutlet("rewardCollectionView", rewardCollectionView_);
    declareOutlet("btnEventSuggestion", btnEventSuggestion_);
    declareOutlet("ctrlRewardBtn", ctrlRewardBtn_);
    declareOutlet("lblTapToContinue", lblTapToContinue_);
    bindAction("btn1Selected", [this](Control&) { selectAnswer(0); });
    bindAction("btn2Selected", [this](Control&) { selectAnswer(1); });
    bindAction("btn3Selected", [this](Control&) { selectAnswer(2); });
    bindAction("btn4Selected", [this](Control&) { selectAnswer(3); });
    bindAction("btnRewardPressed", [this](Control&) { btnRewardPressed(); });
    bindAction("btnEmailEvent", [this](Control&) { btnEmailEvent(); });
}

// Maps an answer's index to its panel, in the same order as the event's responses. Gives null for
// an index outside 0 to 3 and for an outlet that is not connected, so each caller has to test it.
View* EventViewController::panel(int index) const {
    const Outlet<RKPanelControl>* panels[] = {&btnResp1_, &btnResp2_, &btnResp3_, &btnResp4_};
    return index >= 0 && index < kPanelCount ? panels[index]->get() : nullptr;
}

template <class Step>
void EventViewController::later(double seconds, Step step) {
    // The steps capture a bare this, so the timer holds a weak pointer and skips the step once the
    // controller is gone. The controller must be owned by a shared_ptr: without an owner the weak
    // pointer is empty and no delayed step would run.
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::RunLoop::main().dispatchAfter(seconds, [weak, step] {
        if (weak.lock()) step();
    });
}

void EventViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    // The layout's positions are read once here, before any animation moves the views. The first
    // panel's y serves as the resting height of all four.
    if (btnResp1_) animYPosition_ = btnResp1_->frame().origin.y;
    if (viewParent_) parentViewFrame_ = viewParent_->frame();
    // hugText later shrinks the panel inside this area. Measuring the panel again after that would
    // make the room smaller with each text.
    if (viewDesc_) descArea_ = viewDesc_->frame();
    if (viewRewardDesc_) rewardDescArea_ = viewRewardDesc_->frame();
    if (rewardCollectionView_) {
        rewardCollectionView_->setDelegate(this);
        rewardCollectionView_->setDataSource(this);
    }
}

void EventViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    // The flags and views are reset on each appearance, because an earlier pass may have left the
    // event view slid aside and transparent, a panel white and an answer stored.
    continued_ = false;
    // Has to come before displyEvent: preAnim unhides all four panels, and displyEvent then hides
    // the ones without an answer. The other way round, surplus panels would show.
    preAnim();
    if (event_) displyEvent(*event_);
    for (int i = 0; i < kPanelCount; ++i) deselectButton(panel(i), false);
    if (btnEventSuggestion_) {
        btnEventSuggestion_->setHidden(true);
        if (Label* caption = btnEventSuggestion_->getLabel())
            caption->setText(LanguageHelper::get("Event_Suggestion"));
    }
    if (lblTapToContinue_) {
        lblTapToContinue_->setText(LanguageHelper::get("Event_TapToContinue"));
        lblTapToContinue_->setHidden(true);
    }
    if (viewRewardParent_) viewRewardParent_->setHidden(true);
    if (viewParent_) {
        viewParent_->setAlpha(1);
        viewParent_->setHidden(false);
    }
    // selectAnswer refuses every tap while an answer is stored, so a leftover one would lock the
    // screen.
    responseSelected_.reset();
    // Touches stay off until the matching animation has run: animateEventIn opens the event view,
    // animateRewardsIn the outcome and animateRewardsProgressBars the continue area.
    for (View* v : {static_cast<View*>(viewParent_.get()), static_cast<View*>(viewRewardParent_.get()),
                    static_cast<View*>(ctrlRewardBtn_.get())})
        if (v) v->setUserInteractionEnabled(false);
}

void EventViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    // The entrance starts only now, when the screen is showing; viewWillAppear has already put the
    // panels at their starting point.
    animateEventIn();
}

void EventViewController::preAnim() {
    if (viewDesc_) viewDesc_->setAlpha(0);
    for (int i = 0; i < kPanelCount; ++i) {
        View* p = panel(i);
        if (!p) continue;
        p->setHidden(false);
        p->setAlpha(1);
        Rect f = p->frame();
        // Counted from the stored resting height and not from the current frame, so repeated calls
        // do not push the panels further down each time.
        f.origin.y = animYPosition_ + kDropDistance;
        p->setFrame(f);
    }
}

void EventViewController::displyEvent(const Event& event) {
    // Undoes the sideways slide that animateRewardsIn gave this view.
    if (viewParent_) viewParent_->setFrame(parentViewFrame_);
    if (lblEventDesc_) lblEventDesc_->setText(event.text());
    hugText(viewDesc_.get(), lblEventDesc_.get(), descArea_);
    const auto& responses = event.responses();
    setResponseCount(static_cast<int>(responses.size()));
    // There are four panels, so a fifth response would get none and could not be chosen.
    for (int k = 0; k < kPanelCount && k < static_cast<int>(responses.size()); ++k)
        setResponseView(panel(k), responses[static_cast<size_t>(k)].get());
    // Must follow the loop above, since the layout measures the captions' new texts.
    layOutAnswerCards(static_cast<int>(responses.size()));
}

void EventViewController::layOutAnswerCards(int count) {
    struct Card {
        View* card;
        ImageView* icon;
        Label* caption;
        double textHeight;
    };
    // Two passes are needed: no card can be placed until the tallest caption of all of them is
    // known.
    std::vector<Card> cards;
    double tallest = 0;
    for (int k = 0; k < kPanelCount && k < count; ++k) {
        View* p = panel(k);
        auto* icon = p ? p->viewWithTag<ImageView>(kIconTag) : nullptr;
        auto* caption = p ? p->viewWithTag<Label>(kPreTextTag) : nullptr;
        if (!icon || !caption) continue;
        // The height left for the caption once padding, icon and gap are taken off. A card 120
        // high with an icon of 40 leaves 120 - 20 - 40 - 6 = 54, and longer text is cut to that.
        const double room =
            p->bounds().size.height - 2 * kCardPadding - icon->frame().size.height - kCardIconGap;
        const double wanted = caption->sizeThatFits({caption->bounds().size.width, 1e6}).height;
        const double height = std::min(wanted, room);
        cards.push_back({p, icon, caption, height});
        tallest = std::max(tallest, height);
    }
    for (const Card& c : cards) {
        const Rect iconFrame = c.icon->frame();
        const Rect captionFrame = c.caption->frame();
        const double group = iconFrame.size.height + kCardIconGap + tallest;
        // The group is measured with the tallest caption, so cards of equal size get the same top.
        // With a card of 120, an icon of 40 and a tallest caption of 30, the group is 76, the icon
        // starts at 22 and the caption at 68. A group too tall to centre starts at the padding.
        const double top = std::max(kCardPadding, (c.card->bounds().size.height - group) / 2);
        c.icon->setFrame({{iconFrame.origin.x, top}, iconFrame.size});
        c.caption->setFrame({{captionFrame.origin.x, top + iconFrame.size.height + kCardIconGap},
                             {captionFrame.size.width, c.textHeight}});
    }
}

void EventViewController::setResponseCount(int count) {
    for (int k = 0; k < kPanelCount; ++k)
        if (View* p = panel(k)) p->setHidden(count < k + 1);
    if (!viewParent_) return;
    const double parentWidth = viewParent_->bounds().size.width;
    double x = 0;
    for (int k = 0; k < kPanelCount; ++k) {
        View* p = panel(k);
        if (!p) continue;
        const double width = p->frame().size.width;
        // The row's start is worked out once, from the first panel's width, and is centred only if
        // the panels are equally wide. For a parent of 320, three panels of 70 and gaps of 8, it
        // is (320 - 226) / 2 = 47, and the panels stand at 47, 125 and 203.
        if (k == 0) {
            const double n = count;
            x = (parentWidth - (n * width + (n - 1) * kPanelGap)) * 0.5;
        }
        // Only the placed position is cut to a whole number; x keeps its fraction, so rounding
        // does not add up along the row.
        setViewXPos(p, static_cast<int>(x));
        x += width + kPanelGap;
    }
}

// A null response leaves the panel with the text and icon it had before.
void EventViewController::setResponseView(View* p, const EventResponse* response) {
    if (!p || !response) return;
    if (auto* label = p->viewWithTag<Label>(kPreTextTag)) label->setText(response->preText());
    if (auto* icon = p->viewWithTag<ImageView>(kIconTag)) icon->setImageNamed(response->icon());
}

void EventViewController::setViewXPos(View* view, int x) {
    if (!view) return;
    Rect f = view->frame();
    f.origin.x = x;
    view->setFrame(f);
}

bool EventViewController::isAffordable(const Event& event, const EventResponse& response, int64_t balance) {
    const auto costCovered = [balance](const EventResponse& r) {
        const ResponseAction* money = r.getMoneyAction();
        // An answer without a money effect counts as 0 and is therefore free.
        const int64_t amount = money ? money->intValue() : 0;
        // Costs are negative amounts. A gain or a free answer passes even when the balance is
        // already below zero, and a cost equal to the balance passes too: with 150, an answer of
        // -150 is payable and one of -151 is not.
        return amount >= 0 || balance >= -amount;
    };
    if (costCovered(response)) return true;
    // When nothing can be paid, every answer is taken and the balance may go below zero:
    // the player must always have a way on.
    return std::none_of(event.responses().begin(), event.responses().end(),
                        [&](const auto& r) { return r && costCovered(*r); });
}

bool EventViewController::isEligible(const EventResponse& response) {
    const int64_t balance = career().userFinance()->getBalance();
    if (!event_ || isAffordable(*event_, response, balance)) return true;
    P::play(SoundEffect::Error);
    displayDialog(LanguageHelper::get("MiscNoFundsDesc"));
    return false;
}

void EventViewController::selectAnswer(int index) {
    // A stored answer blocks further taps, so the choice cannot change once made. The index is
    // checked too, since a panel's action may fire for an answer the event does not have.
    if (!event_ || responseSelected_ || index < 0 || index >= static_cast<int>(event_->responses().size()))
        return;
    const auto& response = event_->responses()[static_cast<size_t>(index)];
    // Eligibility is tested last because a refusal plays a sound and opens a dialog. Nothing has
    // been stored by then, so the player can pick another answer.
    if (!response || !isEligible(*response)) return;
    P::play(SoundEffect::Click);
    if (viewParent_) viewParent_->setUserInteractionEnabled(false);
    // Has to be set before selectButton, whose call to setRewards reads the outcome's text and
    // effects from it.
    responseSelected_ = response;
    selectButton(panel(index), true);
}

void EventViewController::selectButton(View* chosen, bool animated) {
    if (!chosen) return;
    const auto whiten = [chosen] { setPanelLook(chosen, platform::colours::white, kDarkGrey); };
    if (animated)
        ViewAnimator::animate(kSelectSeconds, whiten);
    else
        whiten();
    // Read before any panel starts to fall, so all the dropped panels share one target, 300 below
    // the row.
    const double y = (btnResp1_ ? btnResp1_->frame().origin.y : animYPosition_) + kDropDistance;
    for (int k = 0; k < kPanelCount; ++k) {
        View* p = panel(k);
        if (!p || p == chosen) continue;
        // The small random cut lets the panels fall slightly out of step, while none takes longer
        // than the 0.3 seconds after which the outcome slides in.
        animateEventResponseOut(p, y, kSelectSeconds - CosmeticRandom::randomFloat(0, 0.05));
    }
    // The outcome is filled while its view is still hidden, so text and cells are ready when it
    // appears.
    setRewards();
    later(kSelectSeconds, [this] { animateRewardsIn(); });
}

void EventViewController::deselectButton(View* p, bool animated) {
    const auto rest = [p] { setPanelLook(p, kRestingPanel, platform::colours::white); };
    if (animated)
        ViewAnimator::animate(kSelectSeconds, rest);
    else
        rest();
}

double EventViewController::centringInset(int count, double width, double itemWidth, double spacing) {
    // Half of the width left over by cells and gaps. Three cells of 80 with gaps of 10 in 320
    // leave 60, an inset of 30.
    double inset = (width - count * itemWidth - (count - 1) * spacing) * 0.5;
    // Two cells get only half of that: with the same sizes 75 becomes 37.5. The value is then kept
    // from going below zero, which a row wider than the view would cause.
    if (count == 2) inset *= 0.5;
    return std::max(0.0, inset);
}

void EventViewController::setRewards() {
    if (lblRewardDesc_ && responseSelected_) lblRewardDesc_->setText(responseSelected_->postText());
    hugText(viewRewardDesc_.get(), lblRewardDesc_.get(), rewardDescArea_);
    if (!rewardCollectionView_) return;
    CollectionView& view = *rewardCollectionView_;
    const int count = responseSelected_ ? static_cast<int>(responseSelected_->actions().size()) : 0;
    const double inset =
        centringInset(count, view.bounds().size.width, view.layout.itemSize.width, view.layout.lineSpacing);
    view.layout.insetTop = view.layout.insetBottom = 0;
    view.layout.insetLeft = view.layout.insetRight = inset;
    // Makes the view ask numberOfItems and cellForItem again, which read the newly stored answer;
    // the insets are set beforehand so the new cells are laid out with them.
    view.reloadData();
}

void EventViewController::animateEventIn() {
    if (viewDesc_) ViewAnimator::animate(kEntrySeconds, [this] { viewDesc_->setAlpha(1); });
    if (viewParent_) viewParent_->setUserInteractionEnabled(false);
    // Rising durations make the panels land one after another, from the first to the last.
    const double durations[] = {0.9, 0.95, 1.05, 1.1};
    for (int k = 0; k < kPanelCount; ++k) animateEventResponseIn(panel(k), animYPosition_, durations[k]);
    later(kEntrySeconds, [this] {
        // Touches open only if no answer has been stored in the meantime.
        if (viewParent_ && !responseSelected_) viewParent_->setUserInteractionEnabled(true);
    });
}

namespace {
void animatePanelTo(View* p, double y, double seconds, double alpha) {
    if (!p) return;
    // The alpha passed in is the final one and the start is its opposite: 1 fades a panel in from
    // 0, and 0 fades it out from 1.
    p->setAlpha(1 - alpha);
    ViewAnimator::animate(seconds, [p, y] {
        Rect f = p->frame();
        f.origin.y = y;
        p->setFrame(f);
    });
    // The fade waits for half the time and fills the second half, so a panel moving for 0.3
    // seconds starts to fade at 0.15.
    ViewAnimator::animate(seconds / 2, seconds / 2, kAnimationCurveEaseIn,
                          [p, alpha] { p->setAlpha(alpha); });
}
}  // namespace

void EventViewController::animateEventResponseIn(View* p, double y, double seconds) {
    animatePanelTo(p, y, seconds, 1);
}
void EventViewController::animateEventResponseOut(View* p, double y, double seconds) {
    animatePanelTo(p, y, seconds, 0);
}

void EventViewController::animateRewardsIn() {
    if (!viewRewardParent_ || !viewParent_) return;
    viewRewardParent_->setAlpha(0);
    viewRewardParent_->setHidden(false);
    // The outcome takes touches from now on (its suggestion button); the continue area
    // itself stays off until the bars have run.
    viewRewardParent_->setUserInteractionEnabled(true);
    // The outcome starts 400 to the left and ends on the event view's frame while that view leaves
    // 400 to the right, so both move the same way.
    viewRewardParent_->setFrame(movedX(parentViewFrame_, -kSlideDistance));
    ViewAnimator::animate(kSlideSeconds, [this] {
        viewParent_->setFrame(movedX(parentViewFrame_, kSlideDistance));
        viewParent_->setAlpha(0);
        viewRewardParent_->setFrame(parentViewFrame_);
        viewRewardParent_->setAlpha(1);
    });
    // The bars wait for the slide to end, so their growth is seen in full.
    later(kSlideSeconds, [this] { animateRewardsProgressBars(); });
}

void EventViewController::animateRewardsProgressBars() {
    if (!responseSelected_) return;
    for (int i = 0; i < static_cast<int>(responseSelected_->actions().size()); ++i) animateBar(i);
    if (btnEventSuggestion_) {
        btnEventSuggestion_->setAlpha(0);
        btnEventSuggestion_->setHidden(false);
        ViewAnimator::animate(kSlideSeconds, [this] { btnEventSuggestion_->setAlpha(1); });
    }
    // This delay equals kBarSeconds, so the tap opens as the bars finish; a change to one calls
    // for a change to the other.
    later(kContinueDelay, [this] {
        if (!ctrlRewardBtn_ || continued_) return;
        ctrlRewardBtn_->setUserInteractionEnabled(true);
        // Say how to go on only once a tap is taken.
        if (lblTapToContinue_) {
            lblTapToContinue_->setAlpha(0);
            lblTapToContinue_->setHidden(false);
            ViewAnimator::animate(kSlideSeconds, [this] { lblTapToContinue_->setAlpha(1); });
        }
    });
}

void EventViewController::animateBar(int index) {
    if (!responseSelected_ || !rewardCollectionView_) return;
    const auto& actions = responseSelected_->actions();
    if (index < 0 || index >= static_cast<int>(actions.size())) return;
    const ResponseAction& action = actions[static_cast<size_t>(index)];
    // Without a cell at this index there is no bar to move; the effect itself is still applied on
    // continue.
    CollectionViewCell* cell = rewardCollectionView_->cellForItem({0, index});
    if (!cell) return;
    if (action.respType() == EVENT_RESPONSE_ABILITY_SHARDS) {
        AbilityLevel* level = abilityOf(career(), action);
        auto* bar = cell->viewWithTag<RKShardProgressBar>(kCellBarTag);
        // A maxed ability keeps the bar that cellForItem drew.
        if (!level || !bar || level->isLevelMaxed()) return;
        // The bar runs to what the boxer will have: 3 shards and a gain of 5 animate to 8. This is
        // display only, as the career does not change until btnRewardPressed.
        bar->setShardsCurrentWithAnim(static_cast<int>(action.intValue()) + level->currentShards(),
                                      level->getMaxShardsForCurrentLevel(), level->isLevelMaxed(),
                                      kBarSeconds);
    } else if (action.respType() == EVENT_RESPONSE_FANS_REL) {
        auto* bar = cell->viewWithTag<RKProgressBar>(kCellBarTag);
        if (!bar) return;
        const double fans = career().userBoxer()->fanRelationship();
        // Kept within 0 and 1, so 0.95 with a gain of 0.1 stops at a full bar, and a loss larger
        // than the present value stops at empty.
        bar->setProgressBarWithAnim(std::clamp(action.floatValue() + fans, 0.0, 1.0), kBarSeconds);
    }
}

void EventViewController::btnRewardPressed() {
    // One continue only: the answer is applied and the week advanced exactly once.
    if (continued_ || !responseSelected_) return;
    // Set before the work below, so that a second press returns at the guard and a waiting
    // continue step does not open the area again.
    continued_ = true;
    if (ctrlRewardBtn_) ctrlRewardBtn_->setUserInteractionEnabled(false);
    P::play(SoundEffect::Click);
    UserManager& career = this->career();
    // The answer goes in before the week is processed, so the weekly tick runs on a career that
    // already has its effects.
    career.userEvents()->handleResponse(career, *responseSelected_);
    career.processWeek();
    vcBack();
}

void EventViewController::btnEmailEvent() {
    // Nothing is sent from here; the mail step is passed to the dialog as its callback.
    displayQuestionDialog(LanguageHelper::get("Event_SuggestionDesc"), [this] { emailEventSuggestion(); });
}

void EventViewController::emailEventSuggestion() {
    P::play(SoundEffect::Click);
    // The screen only posts the prepared mail as a notification and leaves showing it to whoever
    // listens.
    NotificationCenter::defaultCenter().post(MailHelper::kShowMailNotification, this,
                                             MailHelper::emailEventSuggestion());
}

// --- Effect cells ---

int EventViewController::numberOfItems(CollectionView&, int) {
    // The same count as in setRewards, so the inset fits the number of cells shown.
    return responseSelected_ ? static_cast<int>(responseSelected_->actions().size()) : 0;
}

std::shared_ptr<CollectionViewCell> EventViewController::cellForItem(CollectionView& view, IndexPath path) {
    if (!responseSelected_ || path.row < 0 ||
        path.row >= static_cast<int>(responseSelected_->actions().size()))
        return nullptr;
    const ResponseAction& action = responseSelected_->actions()[static_cast<size_t>(path.row)];
    const Colour colour = valueColour(action);
    const uint64_t kind = action.respType();
    // Shard and fan effects have their own cell kinds with a bar; every other effect shares the
    // plain RewardCell.
    const char* identifier = kind == EVENT_RESPONSE_ABILITY_SHARDS ? "AbilityShardCell"
                             : kind == EVENT_RESPONSE_FANS_REL     ? "ProgressImageCell"
                                                                   : "RewardCell";
    auto cell = view.dequeueReusableCell(identifier);
    if (!cell) return cell;
    // Cells are reused, so icon, texts and colours are set again each time and nothing remains
    // from an earlier effect.
    if (auto* icon = cell->viewWithTag<ImageView>(kCellIconTag)) icon->setImageNamed(action.getRewardIcon());
    auto* title = cell->viewWithTag<Label>(kCellTitleTag);
    auto* value = cell->viewWithTag<Label>(kCellValueTag);
    if (kind == EVENT_RESPONSE_ABILITY_SHARDS) {
        if (title) {
            title->setText(action.getTitleString());
            title->setTextColour(platform::colours::white);
        }
        if (value) {
            value->setText(action.getValueString());
            value->setTextColour(colour);
        }
        // The bar is drawn at the present level, without the effect, which gives animateBar a
        // starting point to grow from.
        AbilityLevel* level = abilityOf(career(), action);
        if (auto* bar = cell->viewWithTag<RKShardProgressBar>(kCellBarTag); bar && level)
            bar->setShardsCurrent(level->currentShards(), level->getMaxShardsForCurrentLevel(),
                                  level->isLevelMaxed());
    } else if (kind == EVENT_RESPONSE_FANS_REL) {
        for (Label* l : {title, value})
            if (l) l->setTextColour(colour);
        if (title) title->setText(action.getTitleString());
        if (value) value->setText(action.getValueString());
        if (auto* bar = cell->viewWithTag<RKImageProgressBar>(kCellBarTag)) {
            // Also the value before the effect; animateBar then moves it up or down.
            bar->setProgressBar(career().userBoxer()->fanRelationship());
            bar->setRimColour(Helper::colourFromRGB(kRimColour));
            bar->setBarImage(Image::named("ColourProgressBarEnergy"));
        }
    } else if (title) {
        // A plain cell shows title and value in one label, so the value is passed separately to be
        // coloured as gain or loss while the title stays white.
        const std::string valueText = action.getValueString();
        title->setStyledText(Helper::highlightWithAttribute(action.getTitleString() + " " + valueText,
                                                            valueText, platform::colours::white, colour));
    }
    return cell;
}

}  // namespace velmora
