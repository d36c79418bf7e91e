// The item shop's grid, purchases and support codes.
#include "careerscreens/ShopViewController.h"

#include <algorithm>

#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserSeason.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/ServerDateSession.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/ScreenParts.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

// Shows the shop grid under the player's balances, runs purchases, and looks up a support code on
// each appearance. The offers are rebuilt before the screen appears, and the grid reads them by
// section and row; a tap leads to a check, a question and, on agreement, a second check before the
// career is changed. The code lookup runs beside this: its answer is dropped when the shop is no
// longer shown or the career has changed. Callbacks that can come later hold a weak pointer to the
// screen and do nothing once it is gone.
ShopViewController::ShopViewController() {
    declareOutlet("lblTitle", lblTitle_);
    declareOutlet("lblMoney", lblMoney_);
    declareOutlet("lblShardOff", lblShardOff_);
    declareOutlet("lblShardDef", lblShardDef_);
    declareOutlet("lblShardFit", lblShardFit_);
    declareOutlet("lblMedals", lblMedals_);
    declareOutlet("lblCodeStatus", lblCodeStatus_);
    declareOutlet("collShopItems", collShopItems_);
    bindAction("btnBackPressed", [this](Control&) { btnBackPressed(); });
}

void ShopViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    // With no offers the grid reports zero sections until viewWillAppear() builds them.
    allItems_.clear();
    if (collShopItems_) {
        collShopItems_->setDataSource(this);
        collShopItems_->setDelegate(this);
    }
}

void ShopViewController::languageSetup() {
    if (lblTitle_) lblTitle_->setText(LanguageHelper::get("Shop_ItemShopTitle"));
}

void ShopViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    refreshBalances();
    // Rebuilt on each appearance, which invalidates pointers handed out by itemAt(). The grid must
    // be reloaded afterwards so its cells match the new list.
    allItems_ = ShopItem::buildSections();
    if (collShopItems_) {
        collShopItems_->reloadData();
        collShopItems_->setContentOffset({0, 0}, false);
    }
}

void ShopViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    // Set before the code lookup: without a server address the answer arrives inside that call,
    // and redeemFileArrived() ignores answers while this is false.
    shown_ = true;
    getRedeemValueForUUIDFromServer();
    if (!allItems_.empty()) scrollToSection();
}

void ShopViewController::viewWillDisappear(bool animated) {
    shown_ = false;
    RKViewController::viewWillDisappear(animated);
}

void ShopViewController::btnBackPressed() {
    P::play(SoundEffect::Click);
    vcBack();
}

// --- Balances ---

void ShopViewController::refreshBalances() {
    refreshMoney();
    refreshShards();
    refreshMedals();
}

void ShopViewController::refreshMoney() {
    if (lblMoney_) lblMoney_->setText(Helper::commasToMoney(career().userFinance()->getBalance()));
}

void ShopViewController::refreshShards() {
    const UserBoxer& boxer = *career().userBoxer();
    // The numbers are the boxer's shard kinds (offence 2, defence 1, fitness 0), not the offer
    // types of ShopItem.
    const std::pair<Label*, int32_t> labels[] = {
        {lblShardOff_.get(), 2}, {lblShardDef_.get(), 1}, {lblShardFit_.get(), 0}};
    for (const auto& [label, type] : labels)
        if (label) label->setText(std::to_string(boxer.getShardCountForType(type)));
}

void ShopViewController::refreshMedals() {
    if (lblMedals_) lblMedals_->setText(std::to_string(career().userBoxer()->medals()));
}

// Jumps to green without animation, then fades to a faint white over half a second. The end colour
// is fixed here rather than read from the panel, so a panel with another resting colour would not
// get it back. Touches stay allowed during the fade.
void ShopViewController::flashGreen(View* panel) {
    if (!panel) return;
    ViewAnimator::performWithoutAnimation([&] { panel->setBackgroundColour(P::rgb(P::kGreen)); });
    ViewAnimator::animate(kFlashSeconds, 0, kAnimationAllowUserInteraction, [&] {
        panel->setBackgroundColour(platform::Colour{1, 1, 1, 0.1});
    });
}

// --- Grid ---

const ShopItem* ShopViewController::itemAt(IndexPath path) const {
    if (path.section < 0 || path.section >= static_cast<int>(allItems_.size())) return nullptr;
    const auto& section = allItems_[static_cast<size_t>(path.section)];
    if (path.row < 0 || path.row >= static_cast<int>(section.size())) return nullptr;
    return &section[static_cast<size_t>(path.row)];
}

int ShopViewController::numberOfItems(CollectionView&, int section) {
    if (section < 0 || section >= static_cast<int>(allItems_.size())) return 0;
    return static_cast<int>(allItems_[static_cast<size_t>(section)].size());
}

std::shared_ptr<CollectionViewCell> ShopViewController::cellForItem(CollectionView& grid, IndexPath path) {
    const ShopItem* item = itemAt(path);
    auto cell = grid.dequeueReusableCell("ShopItemCell");
    if (!cell || !item) return cell;
    if (View* tile = cell->viewWithTag(kTileTag)) {
        tile->setClipsToBounds(true);
        tile->setCornerRadius(4);
        tile->setBorderColour(P::rgb(0x404040));
        tile->setBorderWidth(1);
    }
    P::setLabel(cell.get(), kTitleTag, item->title());
    P::setLabel(cell.get(), kCountTag, "x " + std::to_string(item->rewardCount()));
    // Asked afresh for each cell, so a reload after buying the passport swaps its icon for the
    // sold tag.
    P::setImage(cell.get(), kIconTag, item->iconName(career().userBoxer()->doctoredPassportBought()));
    P::setLabel(cell.get(), kPriceTag, Helper::moneyToShorthand(item->cost()));
    const int64_t free = item->freeCount();
    P::setLabel(cell.get(), kBadgeTag,
                free > 0 ? LanguageHelper::get("Shop_Free", {std::to_string(free)}) : "");
    // Cells are reused, so the badge is both shown and hidden explicitly; otherwise a badge left
    // from another offer could stay on a pack with nothing free.
    if (View* badge = cell->viewWithTag(kBadgeTag)) badge->setHidden(free <= 0);
    return cell;
}

std::shared_ptr<View> ShopViewController::viewForHeader(CollectionView& grid, int section) {
    auto header = grid.dequeueReusableCell("HeaderView");
    const auto headers = ShopItem::sectionHeaders();
    if (header && section >= 0 && section < static_cast<int>(headers.size()))
        P::setLabel(header.get(), kHeaderTextTag, headers[static_cast<size_t>(section)]);
    return header;
}

void ShopViewController::didSelectItem(CollectionView&, IndexPath path) {
    if (const ShopItem* item = itemAt(path)) handleItemPress(*item);
}

// Maps the caller's target to a section: 1 is the first shard section, 2 the medals (section 3)
// and 3 the passport (section 4). Other values go to the top without animation.
void ShopViewController::scrollToSection() {
    if (!collShopItems_) return;
    int section = -1;
    if (scrollTo_ == 1) section = 0;
    if (scrollTo_ == 2) section = 3;
    if (scrollTo_ == 3) section = 4;
    if (section < 0) {
        collShopItems_->setContentOffset({0, 0}, false);
        return;
    }
    // The furthest the grid can scroll without showing space below its content, and 0 when
    // everything fits. With content 1000 high in a grid 600 high, a header at 900 gives an offset
    // of 400, not 900.
    const double most =
        std::max(0.0, collShopItems_->contentSize().height - collShopItems_->bounds().size.height);
    collShopItems_->setContentOffset({0, std::min(most, collShopItems_->rectForHeader(section).origin.y)},
                                     true);
}

// --- Buying ---

Label* ShopViewController::shardLabel(const ShopItem& item) const {
    switch (item.shardType()) {
        case 0:
            return lblShardFit_.get();
        case 1:
            return lblShardDef_.get();
        default:
            return lblShardOff_.get();
    }
}

// Sorts out refusals first, then asks the player. A sold passport gives just the error sound, a
// full boxer gets the cap text, and the remaining refusal from check(), too little money, gets the
// no-funds text.
void ShopViewController::handleItemPress(const ShopItem& item) {
    switch (item.check(career().userFinance()->getBalance(), *career().userBoxer())) {
        case PurchaseRefusal::None:
            break;
        case PurchaseRefusal::Sold:
            return P::play(SoundEffect::Error);
        case PurchaseRefusal::ShardCap:
        case PurchaseRefusal::MedalCap:
            P::play(SoundEffect::Error);
            return displayDialog(LanguageHelper::get("Shop_CapDesc"));
        default:
            P::play(SoundEffect::Error);
            return displayDialog(LanguageHelper::get("MiscNoFundsDesc"));
    }
    std::string question =
        LanguageHelper::get("Shop_ItemBuy", {Helper::moneyToShorthand(item.cost()), item.itemPhrase()});
    if (item.shopItemType() == ShopItem::kPassport)
        question += "\n\n" + LanguageHelper::get("Shop_PassportDesc");
    P::play(SoundEffect::Click);
    std::weak_ptr<ViewController> weak = weak_from_this();
    // The item is captured by value because the reference points into allItems_, which may be
    // rebuilt while the question is open.
    displayQuestionDialog(question, [this, weak, item] {
        // Asked again: a second Yes, or a change meanwhile, buys nothing.
        if (!weak.lock() ||
            item.check(career().userFinance()->getBalance(), *career().userBoxer()) != PurchaseRefusal::None)
            return;
        P::play(SoundEffect::CashRegister);
        item.apply(career());
        Label* flashed = item.isShards()
                             ? shardLabel(item)
                             : (item.shopItemType() == ShopItem::kMedals ? lblMedals_.get() : nullptr);
        // The label sits two levels below the panel that flashes. The passport has no balance
        // label, so nothing flashes for it.
        if (flashed && flashed->superview()) flashGreen(flashed->superview()->superview());
        refreshBalances();
        // Needed for the passport, whose icon changes once it is sold.
        if (collShopItems_) collShopItems_->reloadData();
    });
}

// --- Support codes ---

void ShopViewController::getRedeemValueForUUIDFromServer() {
    const std::string device = Helper::getUUIDWithExtraData();
    platform::logLine("Checking for UUID: %s", device.c_str());
    showCodeStatus("");
    // Kept as a weak handle so that a pending request does not hold a replaced career in memory.
    codeCareer_ = careerHandle();
    const std::string url = platform::HttpClient::serverUrl(SupportCode::kFilePath);
    if (url.empty()) return redeemFileArrived(false, {}, "no server configured");
    checkingCode_ = true;
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::HttpClient::getAsync(url, [this, weak](platform::HttpResult result) {
        if (!weak.lock()) return;
        redeemFileArrived(result.ok, result.body, result.error);
    });
}

void ShopViewController::redeemFileArrived(bool ok, const std::string& body, const std::string& error) {
    checkingCode_ = false;
    // The expired test matters when no career is current: an expired handle locks to null, which
    // would otherwise equal a null current handle.
    const bool sameCareer = !codeCareer_.expired() && codeCareer_.lock() == careerHandle();
    if (!shown_ || !sameCareer) {
        platform::logLine("Support code answer after the shop closed: ignored.");
        return;
    }
    bool applied = false;
    if (!ok) {
        platform::logLine("Error reading file at %s\nError=%s",
                          platform::HttpClient::serverUrl(SupportCode::kFilePath).c_str(), error.c_str());
        showCodeStatus(LanguageHelper::get("Shop_CodeUnchecked"));
    } else {
        platform::logLine("Retrieved Dev file (%zu bytes).", body.size());
        if (const auto code = SupportCode::findCode(body, Helper::getUUIDWithExtraData()))
            applied = handleRedeemEntry(*code);
    }
    // The help panel appears only when no code took effect, so it does not compete with the dialog
    // that applyEffect() shows. A failed download and a device without a code both lead here.
    if (!applied) displayHelpPanel("HELP_POPUP_SHOP");
}

void ShopViewController::showCodeStatus(const std::string& text) {
    if (!lblCodeStatus_) return;
    lblCodeStatus_->setText(text);
    lblCodeStatus_->setHidden(text.empty());
}

// Skips an empty code and the one stored last. A code that parses to no effect is not stored, so
// it is parsed again on the next visit.
bool ShopViewController::handleRedeemEntry(const std::string& code) {
    if (code.empty() || GameOptions::getLastRedeemCode() == code) return false;
    const SupportCode::Effect effect = SupportCode::parse(code, UserSeason::kMaxWeeksPlayed);
    if (effect.kind == SupportCode::Kind::None) {
        platform::logLine("Support code without effect: %s", code.c_str());
        return false;
    }
    // Stored before the effect is applied, so an interruption between the two cannot make the same
    // code count twice.
    GameOptions::setLastRedeemCode(code);
    applyEffect(effect);
    return true;
}

// Puts the next reward one full period after the server's time: 86400 seconds for daily, 3600 for
// hourly. Without a server time an empty date is stored.
void ShopViewController::resetRewardTime(bool daily) {
    const auto now = ServerDateSession::sharedInstance().getServerDate();
    std::optional<Date> next;
    if (now) next = now->addingSeconds(daily ? kDaySeconds : kHourSeconds);
    if (daily)
        GameKeyFactory::setNextDailyRewardDate(next);
    else
        GameKeyFactory::setNextHourlyRewardDate(next);
}

// Reward times and plain messages return early, as they do not touch the career data. Age, weeks
// and money break out of the switch and share the save and the success dialog below.
void ShopViewController::applyEffect(const SupportCode::Effect& effect) {
    UserManager& career = this->career();
    const std::string success = LanguageHelper::get("Shop_RedeemSuccessDesc");
    std::weak_ptr<ViewController> weak = weak_from_this();
    switch (effect.kind) {
        case SupportCode::Kind::DailyReset:
        case SupportCode::Kind::HourlyReset:
            resetRewardTime(effect.kind == SupportCode::Kind::DailyReset);
            return displayDialog(success);
        case SupportCode::Kind::Message:
            return displayDialog(effect.text);
        case SupportCode::Kind::Age:
            career.userBoxer()->setAge(static_cast<int32_t>(effect.amount));
            break;
        case SupportCode::Kind::Weeks:
            career.userSeason()->setWeeksPlayed(static_cast<int32_t>(effect.amount));
            break;
        case SupportCode::Kind::Money:
            career.userFinance()->addEntry(FINANCE_IAP, effect.amount);
            break;
        case SupportCode::Kind::None:
            return;
    }
    // The code changed the career: keep it even if the app closes now.
    saveWholeCareer();
    const bool money = effect.kind == SupportCode::Kind::Money;
    // The money label is refreshed and flashed from the dialog's callback rather than at once, and
    // only for a money code; age and weeks have no label on this screen.
    displayDialog(success, [this, weak, money] {
        if (!weak.lock() || !money) return;
        refreshMoney();
        if (lblMoney_ && lblMoney_->superview()) flashGreen(lblMoney_->superview()->superview());
    });
}

}  // namespace velmora
