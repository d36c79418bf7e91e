// The boxing hub.
#include "fightscreens/BoxingViewController.h"

#include <limits>

#include "career/UserAchievements.h"
#include "career/UserManager.h"
#include "fight/EventMedalConfig.h"
#include "fight/EventMoneyConfig.h"
#include "fight/EventShardConfig.h"
#include "fight/ProFightConfig.h"
#include "foundation/EventWeekday.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/ServerDateSession.h"
#include "foundation/TimeHelper.h"
#include "shell/GameViewFactory.h"
#include "shell/ScreenParts.h"
#include "shell/effects/GfxHelper.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

namespace {

// Runs the boxing hub: it wires the buttons to the screens they open and shows which weekly event
// is open. Before each appearance the events are all closed, then the one for the server's weekday
// is opened, at once when the server clock is synced or later when the sync calls back. The tag of
// an event's button carries that state from the refresh to the tap, where it decides between a new
// fight configuration and the closed dialog.
constexpr BoxingViewController::EventKind kKinds[] = {BoxingViewController::EventKind::Money,
                                                      BoxingViewController::EventKind::Shards,
                                                      BoxingViewController::EventKind::Medal};
// Per kind: the closed caption and the dialog of a tap on a closed event.
const char* const kClosedCaption[] = {LanguageHelper::key("Boxing_EventClosedMoney"),
                                      LanguageHelper::key("Boxing_EventClosedShard"),
                                      LanguageHelper::key("Boxing_EventClosedMedal")};
const char* const kClosedDialog[] = {LanguageHelper::key("Boxing_EventClosedMoneyDesc"),
                                     LanguageHelper::key("Boxing_EventClosedShardDesc"),
                                     LanguageHelper::key("Boxing_EventClosedMedalDesc")};
// Endings of the outlet and action names, indexed by EventKind like the other tables here. A new
// kind or a changed order has to be carried through kKinds, all four tables and the three places
// of events_.
const char* const kOutletNames[] = {"Money", "Shards", "Medal"};
const char* const kTitles[] = {LanguageHelper::key("Boxing_EventMoney"),
                               LanguageHelper::key("Boxing_EventShard"),
                               LanguageHelper::key("Boxing_EventMedal")};

constexpr double kForever = std::numeric_limits<float>::max();

}  // namespace

BoxingViewController::BoxingViewController() {
    declareOutlet("lblProFight", lblProFight_);
    declareOutlet("lblAchievements", lblAchievements_);
    declareOutlet("lblTraining", lblTraining_);
    declareOutlet("lblStats", lblStats_);
    // For Money this declares btnEventMoney, lblEventMoney, imgSunrays1Money and imgSunrays2Money.
    // The tap handler captures the kind by value, so each button keeps its own event after the
    // loop has moved on.
    for (EventKind kind : kKinds) {
        const std::string name = kOutletNames[static_cast<size_t>(kind)];
        EventParts& p = parts(kind);
        declareOutlet("btnEvent" + name, p.button);
        declareOutlet("lblEvent" + name, p.caption);
        declareOutlet("imgSunrays1" + name, p.rays1);
        declareOutlet("imgSunrays2" + name, p.rays2);
        bindAction("btnEvent" + name, [this, kind](Control&) { btnEventPressed(kind); });
    }
    bindAction("btnProFightPRessed", [this](Control&) { btnProFightPressed(); });
    bindAction("btnTraining", [this](Control&) {
        P::play(SoundEffect::Click);
        vcShow(GameViewFactory::trainingView());
    });
    bindAction("btnAchievements", [this](Control&) {
        P::play(SoundEffect::Click);
        vcShow(GameViewFactory::achievementView());
    });
    bindAction("btnStats", [this](Control&) {
        P::play(SoundEffect::Click);
        vcShow(GameViewFactory::statsView());
    });
}

// The achievements label is left out, because its text depends on whether there is something to
// claim; refreshAchieveTitle() sets it before each appearance. Every outlet is checked first, so a
// scene without one of these labels still works.
void BoxingViewController::languageSetup() {
    if (lblProFight_) lblProFight_->setText(LanguageHelper::get("Boxing_ProFight"));
    if (lblTraining_) lblTraining_->setText(LanguageHelper::get("Boxing_Training"));
    if (lblStats_) lblStats_->setText(LanguageHelper::get("Boxing_Stats"));
    // An event's title has no outlet of its own; it is looked up by tag inside the event's button.
    for (EventKind kind : kKinds)
        if (auto& button = parts(kind).button; button)
            if (auto* title = button->viewWithTag<Label>(kEventTitleTag))
                title->setText(LanguageHelper::get(kTitles[static_cast<size_t>(kind)]));
}

void BoxingViewController::viewWillAppear(bool animated) {
    RKHeaderViewController::viewWillAppear(animated);
    refreshAchieveTitle();
    // Needed because the refresh that follows only opens an event and closes none: without this,
    // the event of an earlier weekday would stay open beside the new one. It also leaves all three
    // closed while no server date is known.
    for (EventKind kind : kKinds) eventClosed(kind);
    refreshEventStatus();
}

void BoxingViewController::openRoad(std::shared_ptr<FightConfig> config) {
    vcShow(GameViewFactory::opponentView(std::move(config)));
}

void BoxingViewController::btnProFightPressed() {
    P::play(SoundEffect::Click);
    openRoad(std::make_shared<ProFightConfig>(career()));
}

std::shared_ptr<FightConfig> BoxingViewController::newEventConfig(EventKind kind) {
    switch (kind) {
        case EventKind::Money:
            return std::make_shared<EventMoneyConfig>(career());
        case EventKind::Shards:
            return std::make_shared<EventShardConfig>(career());
        case EventKind::Medal:
            return std::make_shared<EventMedalConfig>(career());
    }
    // Reached only with a value outside the enum; the switch covers all three kinds.
    return nullptr;
}

void BoxingViewController::btnEventPressed(EventKind kind) {
    // The tap goes by the state last shown, not by a fresh look at the date, so an event that was
    // open when the day turned can still be entered until the hub is refreshed.
    if (isEventOpen(kind)) {
        P::play(SoundEffect::Click);
        openRoad(newEventConfig(kind));
        return;
    }
    P::play(SoundEffect::Error);
    displayDialog(LanguageHelper::get(kClosedDialog[static_cast<size_t>(kind)]));
}

bool BoxingViewController::isEventOpen(EventKind kind) const {
    const auto& button = parts(kind).button;
    // An event whose button is missing counts as closed.
    return button && button->tag() == 1;
}

void BoxingViewController::eventClosed(EventKind kind) {
    EventParts& p = parts(kind);
    if (p.button) {
        p.button->setTag(0);
        p.button->setAlpha(kClosedAlpha);
    }
    if (p.caption) p.caption->setText(LanguageHelper::get(kClosedCaption[static_cast<size_t>(kind)]));
    for (ImageView* rays : {p.rays1.get(), p.rays2.get()})
        if (rays) rays->setHidden(true);
}

void BoxingViewController::eventOpen(EventKind kind) {
    EventParts& p = parts(kind);
    if (p.button) {
        p.button->setTag(1);
        p.button->setAlpha(1);
    }
    if (p.caption) p.caption->setText(LanguageHelper::get("Boxing_EventOpen"));
    for (ImageView* rays : {p.rays1.get(), p.rays2.get()})
        if (rays) rays->setHidden(false);
    // The opposite signs turn the two ray images against each other.
    GfxHelper::rotateView(p.rays1.get(), 10, 360, kForever);
    GfxHelper::rotateView(p.rays2.get(), 20, -360, kForever);
}

void BoxingViewController::refreshEventStatus() {
    ServerDateSession& clock = ServerDateSession::sharedInstance();
    if (clock.isSynced()) {
        refreshEventButton();
        return;
    }
    // The sync may answer after the screen has gone. The callback holds the controller weakly, so
    // it does not prolong its life, and `this` is used only while `self` keeps the controller
    // alive.
    std::weak_ptr<ViewController> weak = weak_from_this();
    clock.syncWithServer([weak, this] {
        if (auto self = weak.lock()) refreshEventButton();
    });
}

// Writes `kind` only when it returns true. Callers must check the result before reading it, as
// refreshEventButton() does with a variable it leaves unset.
bool BoxingViewController::eventForWeekday(int64_t weekday, EventKind& kind) {
    switch (weekday) {
        case EVENT_WEEKDAY_MONEY:
            kind = EventKind::Money;
            return true;
        case EVENT_WEEKDAY_SHARDS:
            kind = EventKind::Shards;
            return true;
        case EVENT_WEEKDAY_MEDALS:
            kind = EventKind::Medal;
            return true;
        default:
            return false;
    }
}

void BoxingViewController::refreshEventButton() {
    const auto date = ServerDateSession::sharedInstance().getServerDate();
    // Without a date the events stay as they are, which after viewWillAppear() means closed.
    if (!date) return;
    EventKind kind;
    if (eventForWeekday(TimeHelper::getDayOfWeek(*date), kind)) eventOpen(kind);
}

void BoxingViewController::refreshAchieveTitle() {
    if (!lblAchievements_) return;
    // One reward waiting is enough to switch the label to the claim text and colour.
    const bool toClaim = career().userAchievements()->getClaimCount() > 0;
    lblAchievements_->setText(LanguageHelper::get(toClaim ? LanguageHelper::key("Boxing_AchieveClaim")
                                                          : LanguageHelper::key("Boxing_Achieve")));
    // Both cases set the background, so the claim colour goes back to transparent once nothing is
    // left to claim.
    lblAchievements_->setBackgroundColour(toClaim ? Helper::colourFromRGB(kClaimColour)
                                                  : platform::Colour{0, 0, 0, 0});
    lblAchievements_->setTextColour({1, 1, 1, 1});
}

}  // namespace velmora
