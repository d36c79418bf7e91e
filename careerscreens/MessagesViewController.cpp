// The inbox and the week advance.
#include "careerscreens/MessagesViewController.h"

#include <cmath>
#include <numbers>

#include "career/CountryFactory.h"
#include "career/GameData.h"
#include "career/InvestmentHandler.h"
#include "career/ResponseMessage.h"
#include "career/UserBoxer.h"
#include "career/UserEvents.h"
#include "career/UserFinance.h"
#include "career/UserInvestments.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserSeason.h"
#include "career/UserStaff.h"
#include "career/UserTraining.h"
#include "career/WorldTables.h"
#include "careerscreens/CareerScreenRouter.h"
#include "events/Event.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/GameViewFactory.h"
#include "shell/ScreenParts.h"
#include "shell/controls/RKImageProgressBar.h"
#include "shell/controls/RKProgressBar.h"

namespace velmora {

using namespace platform::ui;
using platform::Colour;
using P = ScreenParts;

namespace {

// A dashboard bar: to 0 at once when reset, then animated to its value.
void animateBar(RKProgressBar* bar, double value, bool reset, double seconds) {
    if (!bar) return;
    if (reset) bar->setProgressBar(0);
    bar->setProgressBarWithAnim(value, seconds);
}

// Tells how a message is to be answered: 2 buttons for a yes or no question, 1 for a message that
// leads somewhere. A plain message is not a ResponseMessage and gives false for any number.
bool isResponse(const Message& message, int buttons) {
    const auto* response = dynamic_cast<const ResponseMessage*>(&message);
    return response && UserMessages::getResponseButtonsNeeded(response->responseKey()) == buttons;
}

}  // namespace

// Names used by the layout are tied to members and handlers here. Most outlets are guarded where
// they are used or handed on as panels that may be null.
MessagesViewController::MessagesViewController() {
    declareOutlet("scrollPersonalInfo", scrollPersonalInfo_);
    declareOutlet("avatarView", avatarView_);
    declareOutlet("nameView", nameView_);
    declareOutlet("classView", classView_);
    declareOutlet("moneyView", moneyView_);
    declareOutlet("shardOffView", shardOffView_);
    declareOutlet("shardDefView", shardDefView_);
    declareOutlet("shardFitView", shardFitView_);
    declareOutlet("medalView", medalView_);
    declareOutlet("repView", repView_);
    declareOutlet("fansView", fansView_);
    declareOutlet("availabilityView", availabilityView_);
    declareOutlet("statsView", statsView_);
    declareOutlet("dateView", dateView_);
    declareOutlet("endorseView", endorseView_);
    declareOutlet("investStaffView", investStaffView_);
    declareOutlet("trainingView", trainingView_);
    declareOutlet("tblMessages", tblMessages_);
    // The cell actions need the pressed control itself, because its position in the table tells
    // which message it belongs to.
    bindAction("btnCellNavigatePressed", [this](Control& c) { btnCellNavigatePressed(c); });
    bindAction("btnCellQuestionYesPressed", [this](Control& c) { btnCellQuestionYesPressed(c); });
    bindAction("btnCellQuestionNoPressed", [this](Control& c) { btnCellQuestionNoPressed(c); });
    // The three shop actions share one handler and differ in the shop section they open.
    bindAction("btnShopMoneyPressed", [this](Control&) { btnShopPressed(0); });
    bindAction("btnShopShardsPressed", [this](Control&) { btnShopPressed(1); });
    bindAction("btnShopMedalsPressed", [this](Control&) { btnShopPressed(2); });
    bindAction("btnStatsPressed", [this](Control&) { btnStatsPressed(); });
}

void MessagesViewController::viewDidLoad() {
    RKHeaderViewController::viewDidLoad();
    if (tblMessages_) {
        tblMessages_->setDataSource(this);
        tblMessages_->setDelegate(this);
    }
    if (avatarView_) {
        avatarView_->setBorderColour(Colour{0.333, 0.333, 0.333, 1});
        avatarView_->setBorderWidth(1);
    }
    // Starting from week 0 means that a screen first shown in week 0 does not flash its date,
    // while one first shown in a later week does.
    weekDateFlash_ = 0;
}

void MessagesViewController::viewWillAppear(bool animated) {
    RKHeaderViewController::viewWillAppear(animated);
    // Both scroll areas return to the top without animation while the screen is still out of
    // sight.
    if (scrollPersonalInfo_) scrollPersonalInfo_->setContentOffset({0, 0}, false);
    if (tblMessages_) {
        tblMessages_->setContentOffset({0, 0}, false);
        tblMessages_->reloadData();
    }
    // The decision may move to another screen; that waits until this appearance is over.
    if (career().userMessages()->isAllRead()) later(0, &MessagesViewController::proceedIfAllRead);
}

void MessagesViewController::viewDidAppear(bool animated) {
    RKHeaderViewController::viewDidAppear(animated);
    // The option is switched on when the inbox is in view, and the dashboard is filled now so that
    // its bar animations can be seen.
    GameOptions::setSaveOnBackground(true);
    refreshPersonalInfo();
}

// Runs a step after a delay, even a delay of 0, which puts it off until the current call has
// finished. The weak pointer guards against the screen being gone, not against it being covered by
// another one, so a step that needs the screen in view must test that itself, as proceedIfAllRead
// does.
void MessagesViewController::later(double seconds, void (MessagesViewController::*step)()) {
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::RunLoop::main().dispatchAfter(seconds, [this, weak, step] {
        if (weak.lock()) (this->*step)();
    });
}

// --- Dashboard ---

void MessagesViewController::refreshPersonalInfo() {
    // The whole dashboard is rebuilt from the career each time, on appearing and after a week has
    // passed. The parts read the career afresh, so a changed value needs no notice of its own.
    refreshAvatar();
    refreshName();
    refreshClass();
    refreshMoney();
    refreshShards(shardOffView_.get(), 2);
    refreshShards(shardDefView_.get(), 1);
    refreshShards(shardFitView_.get(), 0);
    refreshMedals();
    // True makes the bars start from empty on each full refresh, not from their previous value.
    refreshReputation(true);
    refreshFans(true);
    refreshAvailability();
    refreshStats();
    refreshDate();
    refreshEndorsement(true);
    refreshInvestStaff();
    refreshTraining();
}

void MessagesViewController::refreshAvatar() {
    if (!avatarView_) return;
    const auto& boxer = career().userBoxer();
    // Without an avatar in the career, the view keeps the picture it has.
    if (boxer->avatar()) avatarView_->showAvatar(*boxer->avatar());
    avatarView_->setBackgroundColour(Colour{1, 1, 1, 0.1});
    avatarView_->setBorderColour(Colour{1, 1, 1, 0.1});
    avatarView_->setBorderWidth(1);
}

void MessagesViewController::refreshName() {
    const auto& boxer = career().userBoxer();
    View* panel = nameView_.get();
    P::setLabel(panel, 101, boxer->getName());
    P::setLabel(panel, 102, LanguageHelper::get("MiscYearOld", {std::to_string(boxer->age())}));
    const Country* country = CountryFactory::sharedInstance().getCountry(boxer->countryCode());
    // A country code missing from the table is shown as it stands instead of a name.
    P::setLabel(panel, 103, country ? country->name() : boxer->countryCode());
    P::setImage(panel, 104,
                CountryFactory::sharedInstance().getFlagForCountry(boxer->countryCode()).value_or(""));
    if (panel)
        if (View* flag = panel->viewWithTag(104)) flag->setHidden(false);
}

void MessagesViewController::refreshClass() {
    UserManager& c = career();
    P::setLabel(classView_.get(), 101,
                Helper::boxingClassToString(static_cast<int64_t>(c.userBoxer()->boxingClass())).value_or(""));
    // The index counts from 0, so the leader at index 0 is shown with rank 1.
    const int32_t rank = static_cast<int32_t>(c.gameData()->getUserIndex()) + 1;
    P::setLabel(classView_.get(), 102,
                LanguageHelper::get("Messages_Rank") + " " + Helper::suffix(rank, true));
}

void MessagesViewController::refreshMoney() {
    if (!moneyView_) return;
    const int64_t balance = career().userFinance()->getBalance();
    if (auto* label = moneyView_->viewWithTag<Label>(101)) {
        label->setText(Helper::commasToMoney(balance));
        // The colour is set on each refresh in both directions, so a debt that has been paid off
        // returns to the normal colour. A balance of exactly 0 counts as not negative.
        label->setTextColour(P::rgb(balance < 0 ? kNegativeMoneyColour : kMoneyColour));
    }
}

// The type selects both the count and the name. The caller must pair it with the right panel, as
// refreshPersonalInfo does with 2, 1 and 0.
void MessagesViewController::refreshShards(View* panel, int32_t shardType) {
    const int32_t count = career().userBoxer()->getShardCountForType(shardType);
    P::setLabel(
        panel, 101,
        Helper::commasToLongLongNumber(count) + " " + Helper::getShardName(shardType, true).value_or(""));
}

void MessagesViewController::refreshMedals() {
    P::setLabel(medalView_.get(), 101,
                std::to_string(career().userBoxer()->medals()) + " " + LanguageHelper::get("MiscMedals"));
}

void MessagesViewController::refreshReputation(bool reset) {
    View* panel = repView_.get();
    if (!panel) return;
    const float reputation = career().userBoxer()->getReputation();
    // The whole part chooses the star image and the rest is the progress towards the next star. A
    // reputation of 3.4 gives the image for 3 and a bar at 0.4.
    const int whole = static_cast<int>(reputation);
    P::setImage(panel, 102, Helper::getStarImage(whole));
    auto* bar = panel->viewWithTag<RKProgressBar>(101);
    // At the top the fraction has no next star to lead to and may be 0, so the label shows the
    // maximum text and the bar is forced full instead.
    const bool maxed = whole >= kMaxReputation;
    if (auto* label = panel->viewWithTag<Label>(103)) {
        if (maxed)
            label->setText(LanguageHelper::get("MiscMaxShort"));
        else
            label->setStyledText(Helper::getReputationAttributedString(reputation, label->font()));
    }
    // The check comes this late so that a panel without a bar still gets its star and text.
    if (!bar) return;
    bar->setRimColour(P::rgb(kRimColour));
    bar->setBarColour(P::rgb(maxed ? kMaxColour : kReputationColour));
    animateBar(bar, maxed ? 1.0 : reputation - static_cast<float>(whole), reset, kBarSeconds);
}

void MessagesViewController::refreshFans(bool reset) {
    View* panel = fansView_.get();
    if (!panel) return;
    const float fans = career().userBoxer()->fanRelationship();
    if (auto* bar = panel->viewWithTag<RKImageProgressBar>(101)) {
        bar->setRimColour(P::rgb(kRimColour));
        bar->setBarImage(Image::named("ColourProgressBarEnergy"));
        animateBar(bar, fans, reset, kBarSeconds);
    }
    // The cast cuts the decimals off instead of rounding, so 0.657 is shown as 65%. The bar above
    // uses the exact value.
    P::setLabel(panel, 102, std::to_string(static_cast<int>(fans * 100)) + "%");
}

void MessagesViewController::refreshAvailability() {
    const auto& boxer = career().userBoxer();
    P::setLabel(availabilityView_.get(), 101, boxer->getInjuryDuration());
    P::setLabel(availabilityView_.get(), 102, boxer->getSuspensionDuration());
}

void MessagesViewController::refreshStats() {
    P::setLabel(statsView_.get(), 101, LanguageHelper::get("Message_Stats"));
}

void MessagesViewController::refreshDate() {
    View* panel = dateView_.get();
    if (!panel) return;
    const auto& season = career().userSeason();
    const int32_t week = season->getCurrentWeekOfYearNo();
    // Weeks count from 0 in the career and from 1 on screen, so week 0 of the year reads as week
    // 1.
    P::setLabel(panel, 101,
                LanguageHelper::get("MiscYear") + " " + std::to_string(season->getCurrentYear()) + ", " +
                    LanguageHelper::get("MiscWeek") + " " + std::to_string(week + 1));
    // The date flashes when the week differs from the one last flashed. Refreshing again within
    // the same week, for example on returning from another screen, stays quiet.
    if (week != weekDateFlash_) {
        weekDateFlash_ = week;
        flashDate(*panel);
    }
}

// Lets a strip of light cross the date panel once, then removes it.
void MessagesViewController::flashDate(View& panel) {
    const double height = panel.bounds().size.height;
    // The strip begins just outside the left edge, with its right side at x 0. The animation takes
    // it to x equal to the panel's width, just outside the right edge, fading on the way.
    auto flash = std::make_shared<ImageView>(platform::Rect{{-kFlashWidth, 0}, {kFlashWidth, height}});
    flash->setImageNamed("DateSlider");
    flash->setContentMode(ContentMode::ScaleToFill);
    flash->setBackgroundColour(Colour{0, 0, 0, 0});
    flash->setAlpha(1);
    panel.addSubview(flash);
    const double width = panel.bounds().size.width;
    // The completion needs no ownership, since the panel holds the strip. Removing it there keeps
    // strips from piling up week after week.
    std::weak_ptr<View> weak = flash;
    ViewAnimator::animate(
        kFlashSeconds,
        [flash, width, height] {
            flash->setFrame({{width, 0}, {kFlashWidth, height}});
            flash->setAlpha(0);
        },
        [weak](bool) {
            if (auto v = weak.lock()) v->removeFromSuperview();
        });
}

void MessagesViewController::refreshEndorsement(bool reset) {
    View* panel = endorseView_.get();
    if (!panel) return;
    const int32_t percent = career().userBoxer()->getLifeStylePercent();
    P::setLabel(panel, 102, std::to_string(percent) + "%");
    if (auto* bar = panel->viewWithTag<RKProgressBar>(101)) {
        bar->setRimColour(P::rgb(kRimColour));
        // The colour changes at 100, the same point at which the bar is full.
        bar->setBarColour(P::rgb(percent < 100 ? kLifestyleColour : kMaxColour));
        animateBar(bar, percent / 100.0, reset, kBarSeconds);
    }
}

void MessagesViewController::refreshInvestStaff() {
    UserManager& c = career();
    // Staff appear as hired against allowed, for example "2/4", and investments below as bought
    // against the whole catalogue.
    P::setLabel(investStaffView_.get(), 101,
                std::to_string(c.userStaff()->getStaff().size()) + "/" +
                    std::to_string(c.userStaff()->staffAllowed()));
    const size_t catalogue = WorldTables::investments().investments().size();
    P::setLabel(
        investStaffView_.get(), 102,
        std::to_string(c.userInvestments()->boughtInvestments().size()) + "/" + std::to_string(catalogue));
}

void MessagesViewController::refreshTraining() {
    View* panel = trainingView_.get();
    if (!panel) return;
    const auto& training = career().userBoxer()->training();
    // The keys and the values below are matched by position, so both lists must keep the same
    // order and length. The index also picks the tags: entry 3, spar, fills label 104 and icon
    // 204.
    static const char* const kKeys[] = {"Training_PunchBag", "Training_ShadowBox", "Training_Skip",
                                        "Training_Spar",     "Training_SpeedBag",  "Training_Weights"};
    const int32_t bars[] = {training->punchBag(), training->shadowBoxing(), training->skipping(),
                            training->spar(),     training->speedBag(),     training->weights()};
    for (int i = 0; i < 6; ++i) {
        P::setLabel(panel, 101 + i, LanguageHelper::get(kKeys[i]));
        P::setImage(panel, 201 + i, Helper::getBatteryLevelIcon(bars[i]));
    }
}

// --- Time ---

void MessagesViewController::proceedIfAllRead() {
    // Only the screen in view moves time, and only while nothing is left to read.
    if (!isAppearing() || !career().userMessages()->isAllRead()) return;
    gameTimeProceed();
}

// Decides what happens once nothing is left to read. The order matters: retirement comes before
// the end of the season, that before an event of the current week, and a new week begins when none
// of these applies.
void MessagesViewController::gameTimeProceed() {
    // A week already waiting for its delay must not be started twice, for example when the screen
    // appears again in the meantime.
    if (advancing_) return;
    UserManager& c = career();
    // For a retired boxer no week is processed. The career is saved and the inbox gets a farewell
    // message leading to the shop. Reading that message brings control back here, so it is added
    // again for as long as the boxer is retired.
    if (c.userBoxer()->isRetired()) {
        saveWholeCareer();
        c.userMessages()->addResponseMessageIgnoreIntro(
            "Msg_Retire", LanguageHelper::get("Message_RetireTitle"), getRetireText(c), ResponseKey::Shop);
        if (tblMessages_) tblMessages_->reloadSections({0}, RowAnimation::Fade);
        return;
    }
    if (c.userSeason()->isEndOfSeason()) {
        vcShow(GameViewFactory::endOfYearView());
        return;
    }
    // Week 0 of the year skips the search for events and goes straight to the next week.
    if (c.userSeason()->getCurrentWeekOfYearNo() != 0) {
        // An event opens its own screen and ends this call with the week unchanged. Coming back
        // runs viewWillAppear, which asks again if the inbox is read, so time waits until no event
        // is returned.
        if (std::shared_ptr<Event> event = c.userEvents()->popTodaysEvent(c)) {
            vcShow(GameViewFactory::eventView(event));
            return;
        }
    }
    // The flag is set and the progress view added before the delay, which gives the run loop time
    // to draw that view before the work in processWeek occupies the main thread.
    advancing_ = true;
    addInProgressView();
    later(kWeekTickDelay, &MessagesViewController::handleNextWeek);
}

// The second half of a week's advance. The career moves first, then the dashboard, header and
// inbox are redrawn from it. The flag is cleared last; a new early return that skipped this would
// stop time for the life of the screen.
void MessagesViewController::handleNextWeek() {
    career().processWeek();
    refreshPersonalInfo();
    refreshHeader(*this);
    if (tblMessages_) tblMessages_->reloadData();
    removeInProgressView();
    advancing_ = false;
}

std::string MessagesViewController::getRetireText(const UserManager& c) {
    const uint64_t boxingClass = c.userBoxer()->boxingClass();
    const int64_t index = c.gameData()->getUserIndex();
    char reputation[32];
    // One decimal is kept and rounded, so 3.26 becomes 3.3. The buffer size passed along bounds
    // the text.
    std::snprintf(reputation, sizeof reputation, "%.01f", c.userBoxer()->getReputation());
    const std::string ordinal = Helper::suffix(static_cast<int32_t>(index + 1));
    std::string body;
    // Class 7 is described under the name of class 0 and gets a second paragraph about the boxer's
    // place: index 0 has a sentence of its own, while index 4 is given as the ordinal of 5. Other
    // classes get one sentence with place, class and reputation, in that order.
    if (boxingClass == 7) {
        const std::string first = LanguageHelper::get(
            "Message_RetireVeryBest", {Helper::boxingClassToString(0).value_or(""), reputation});
        const std::string second = index == 0 ? LanguageHelper::get("Message_RetireLegendBest")
                                              : LanguageHelper::get("Message_RetireLegendNotBest", {ordinal});
        body = first + "\n\n" + second;
    } else {
        body = LanguageHelper::get(
            "Message_RetireXBest",
            {ordinal, Helper::boxingClassToString(static_cast<int64_t>(boxingClass)).value_or(""),
             reputation});
    }
    return LanguageHelper::get("Message_RetireDesc", {body});
}

// --- Reading ---

void MessagesViewController::didSelectRow(TableView&, IndexPath path) {
    const auto& messages = career().userMessages()->weeklyMessages();
    if (path.row < 0 || static_cast<size_t>(path.row) >= messages.size()) return;
    // The shared pointer is copied out of the list because reading changes the inbox, and the
    // message must stay alive until markMessageAsRead is done with it.
    std::shared_ptr<Message> message = messages[static_cast<size_t>(path.row)];
    // A question has to be answered with its buttons, so tapping the row is refused. Messages with
    // one button or none are read by the tap.
    if (isResponse(*message, 2)) {
        P::play(SoundEffect::Error);
        return;
    }
    P::play(SoundEffect::Click);
    markMessageAsRead(message.get(), path);
}

void MessagesViewController::markMessageAsRead(const Message* message, IndexPath path) {
    auto& inbox = *career().userMessages();
    // The inbox changes before the table, since the table asks numberOfRows for the new count
    // while it removes the row.
    inbox.readMessage(message);
    if (tblMessages_) {
        // While messages remain, the single row slides out. When the last one has been read, the
        // section is rebuilt as a whole.
        if (inbox.isAllRead())
            tblMessages_->reloadSections({0}, RowAnimation::Right);
        else
            tblMessages_->deleteRows({path}, RowAnimation::Right);
    }
    // The delay leaves time for the row's animation. proceedIfAllRead then tests again, so a
    // message that arrived meanwhile, or a change of screen, holds time back.
    if (inbox.isAllRead()) later(kAfterLastReadDelay, &MessagesViewController::proceedIfAllRead);
}

// Finds a button's message from where the button lies in the table. No row number is stored in the
// button, so one that moved up after a deletion still gives its present row. The path is written
// only when a message is found.
std::shared_ptr<Message> MessagesViewController::messageForButton(Control& button, IndexPath& path) {
    if (!tblMessages_) return nullptr;
    const platform::Point origin = button.convertPointToView({0, 0}, tblMessages_.get());
    // The table's own coordinates are its content's.
    const std::optional<IndexPath> row = tblMessages_->indexPathForRowAtPoint(origin);
    const auto& messages = career().userMessages()->weeklyMessages();
    if (!row || row->row < 0 || static_cast<size_t>(row->row) >= messages.size()) return nullptr;
    path = *row;
    return messages[static_cast<size_t>(row->row)];
}

void MessagesViewController::openResponse(const Message& message) {
    const auto* response = dynamic_cast<const ResponseMessage*>(&message);
    if (!response) return;
    // The inbox receives this screen as a weak pointer, so handling a reply does not keep the
    // screen alive.
    std::weak_ptr<CareerHeaderScreen> caller =
        std::dynamic_pointer_cast<CareerHeaderScreen>(shared_from_this());
    // The inbox carries out the reply and may name a screen to open. If it names none, or the
    // router has no screen for the request, the player stays here and the header is redrawn in
    // case the reply changed what it shows.
    const std::optional<ScreenRequest> request =
        career().userMessages()->handleResponseMessage(*response, caller);
    if (request) {
        if (auto screen = CareerScreenRouter::screenFor(*request, career())) {
            vcShow(screen);
            return;
        }
    }
    refreshHeader(*this);
}

void MessagesViewController::btnCellNavigatePressed(Control& sender) {
    P::play(SoundEffect::Click);
    IndexPath path{};
    // The message is not marked as read here, unlike in the yes and no handlers. A tap on its row
    // does that.
    if (auto message = messageForButton(sender, path)) openResponse(*message);
}

void MessagesViewController::btnCellQuestionYesPressed(Control& sender) {
    P::play(SoundEffect::Click);
    IndexPath path{};
    auto message = messageForButton(sender, path);
    if (!message) return;
    const auto* response = dynamic_cast<const ResponseMessage*>(message.get());
    // The reply is carried out before the message is read, because reading may take it out of the
    // inbox. The shared pointer held here keeps it valid across both steps.
    if (response) {
        std::weak_ptr<CareerHeaderScreen> caller =
            std::dynamic_pointer_cast<CareerHeaderScreen>(shared_from_this());
        career().userMessages()->handleResponseMessage(*response, caller);
    }
    markMessageAsRead(message.get(), path);
}

void MessagesViewController::btnCellQuestionNoPressed(Control& sender) {
    P::play(SoundEffect::Click);
    IndexPath path{};
    // Declining just reads the message. The inbox is not asked to handle a reply, so the offer has
    // no effect.
    if (auto message = messageForButton(sender, path)) markMessageAsRead(message.get(), path);
}

void MessagesViewController::btnShopPressed(int64_t section) {
    P::play(SoundEffect::Click);
    vcShow(GameViewFactory::shopView(section));
}

void MessagesViewController::btnStatsPressed() {
    P::play(SoundEffect::Click);
    vcShow(GameViewFactory::statsView());
}

void MessagesViewController::refreshMessagesTableView() {
    if (tblMessages_) tblMessages_->reloadSections({0}, RowAnimation::Right);
}

// --- Table ---

int MessagesViewController::numberOfRows(TableView&, int) {
    return static_cast<int>(career().userMessages()->weeklyMessages().size());
}

std::shared_ptr<TableViewCell> MessagesViewController::cellForRow(TableView& table, IndexPath path) {
    const auto& messages = career().userMessages()->weeklyMessages();
    if (path.row < 0 || static_cast<size_t>(path.row) >= messages.size()) return nullptr;
    const Message& message = *messages[static_cast<size_t>(path.row)];
    // The cell kind follows the number of buttons. Plain messages, and replies needing some other
    // number, share the cell without buttons.
    const char* identifier = isResponse(message, 2)   ? "MessageQuestionCell"
                             : isResponse(message, 1) ? "MessageNavCell"
                                                      : "MessageCell";
    auto cell = table.dequeueReusableCell(identifier);
    if (!cell) return cell;
    cell->selectionStyleNone = true;
    // The cell is laid out first because the text's frame is read and adjusted below. A later
    // layout pass would start from different positions.
    cell->layoutIfNeeded();
    if (auto* week = cell->viewWithTag<Label>(kWeekTag)) {
        week->setText(LanguageHelper::get("MiscWeek") + " " + std::to_string(message.weekNo() + 1));
        // The week runs up the row's left edge: the label is laid out along the row's height
        // and then turned, so its text has the row's height to fit in, not the strip's width.
        const double length = heightForRow(table, path) - 2;
        // Bounds and centre are used instead of the frame because a reused cell's label is already
        // turned, and a frame is not dependable under a rotation. In a row 60 high the label is 58
        // long and centred 29 down, half a strip in from the left.
        week->setBounds({{0, 0}, {length, kWeekStripWidth}});
        week->setCenter({kWeekStripWidth / 2, length / 2});
        // A quarter turn anticlockwise makes the text read from bottom to top. The rotation is set
        // outright, not added to the last one, so reuse does not turn it further.
        week->setTransform(AffineTransform::makeRotation(-std::numbers::pi / 2));
    }
    if (auto* icon = cell->viewWithTag<ImageView>(kIconTag)) icon->setImageNamed(message.icon());
    if (auto* title = cell->viewWithTag<Label>(kTitleTag)) title->setText(message.title());
    if (auto* text = cell->viewWithTag<Label>(kMessageTag)) {
        text->setText(message.message());
        // The text takes the row's height below the title, so a message of three lines keeps
        // the spacing of a short one instead of spilling over its title and the rows above.
        platform::Rect f = text->frame();
        // The lower limit of 0 prevents a negative height when the text starts too near the row's
        // bottom.
        f.size.height = std::max(0.0, heightForRow(table, path) - f.origin.y - kMessageBottomGap);
        text->setFrame(f);
    }
    return cell;
}

// Measures the text with a label that is never shown. The result fits only while the font and size
// here match those of the cells.
double MessagesViewController::messageTextHeight(const std::string& text, double width) {
    Label measure;
    measure.setFont({"Poppins-Light", 12});
    measure.setNumberOfLines(0);
    measure.setText(text);
    // The width is kept to at least 1 for very narrow tables, and the huge height means that the
    // text is limited by its width alone.
    return measure.sizeThatFits({std::max(width, 1.0), 1e6}).height;
}

double MessagesViewController::heightForRow(TableView& table, IndexPath path) {
    const auto& messages = career().userMessages()->weeklyMessages();
    // A row outside the list gets the same height as the shortest message.
    if (path.row < 0 || static_cast<size_t>(path.row) >= messages.size()) return 60;
    const Message& message = *messages[static_cast<size_t>(path.row)];
    // What remains is the width left for the text. From a table 400 wide, a plain message keeps
    // 330, one with a single button 286, and a question 240. These figures must follow the cell
    // layouts, or the measured text wraps differently from the shown one.
    double width = table.bounds().size.width - 62;
    if (dynamic_cast<const ResponseMessage*>(&message)) {
        width -= 2;
        width -= isResponse(message, 2) ? 88 : 42;
    }
    width -= 8;
    // The 30 covers the space around the text: a text 20 high would need 50 and gets the minimum
    // of 60, one 54 high gets 84. cellForRow uses the same result to size its labels, so row and
    // contents agree.
    return std::max(60.0, messageTextHeight(message.message(), width) + 30);
}

}  // namespace velmora
