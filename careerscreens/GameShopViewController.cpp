// The shop hub's tiles and the wheels' countdowns.
#include "careerscreens/GameShopViewController.h"

#include "career/BoxingPerson.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/ServerDateSession.h"
#include "shell/GameViewFactory.h"
#include "shell/ScreenParts.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

GameShopViewController::GameShopViewController() {
    declareOutlet("ctrlItemShop", ctrlItemShop_);
    declareOutlet("ctrlDailyReward", ctrlDailyReward_);
    declareOutlet("ctrlHourlyReward", ctrlHourlyReward_);
    declareOutlet("ctrlShards", ctrlShards_);
    declareOutlet("ctrlMedals", ctrlMedals_);
    declareOutlet("lblTitleShop", lblTitleShop_);
    declareOutlet("lblTitleDaily", lblTitleDaily_);
    declareOutlet("lblTitleHourly", lblTitleHourly_);
    declareOutlet("lblTitleShards", lblTitleShards_);
    declareOutlet("lblTitleMedals", lblTitleMedals_);
    bindAction("btnItemShopPressed", [this](Control&) { btnShopPressed(0); });
    bindAction("btnShardsPressed", [this](Control&) { btnShopPressed(1); });
    bindAction("btnMedalPressed", [this](Control&) { btnShopPressed(2); });
    bindAction("btnDailyRewardPressed", [this](Control&) { btnWheelPressed(true); });
    bindAction("btnHourlyRewardPressed", [this](Control&) { btnWheelPressed(false); });
}

void GameShopViewController::languageSetup() {
    const std::pair<Label*, const char*> titles[] = {
        {lblTitleShop_.get(), LanguageHelper::key("Shop_ItemShopTitle")},
        {lblTitleDaily_.get(), LanguageHelper::key("Message_DailyTitle")},
        {lblTitleHourly_.get(), LanguageHelper::key("Message_HourlyTitle")},
        {lblTitleShards_.get(), LanguageHelper::key("MiscShards")},
        {lblTitleMedals_.get(), LanguageHelper::key("MiscMedals")}};
    for (const auto& [label, key] : titles)
        if (label) label->setText(LanguageHelper::get(key));
}

void GameShopViewController::viewWillAppear(bool animated) {
    RKHeaderViewController::viewWillAppear(animated);
    invalidateAllTimers();
    ServerDateSession& clock = ServerDateSession::sharedInstance();
    if (clock.isSynced()) {
        resetServerDependantTimers();
    } else {
        std::weak_ptr<ViewController> weak = weak_from_this();
        clock.syncWithServer([this, weak] {
            if (weak.lock()) resetServerDependantTimers();
        });
    }
    disableServerItems();
}

void GameShopViewController::viewDidAppear(bool animated) {
    RKHeaderViewController::viewDidAppear(animated);
    std::weak_ptr<ViewController> weak = weak_from_this();
    auto& loop = platform::RunLoop::main();
    dailyRewardTimer_ = loop.scheduleTimer(kTimerSeconds, true, [this, weak](platform::Timer&) {
        if (weak.lock()) refreshDailyTimer();
    });
    hourltRewardTimer_ = loop.scheduleTimer(kTimerSeconds, true, [this, weak](platform::Timer&) {
        if (weak.lock()) refreshHourlyTimer();
    });
}

void GameShopViewController::viewWillDisappear(bool animated) {
    RKHeaderViewController::viewWillDisappear(animated);
    invalidateAllTimers();
}

void GameShopViewController::invalidateAllTimers() {
    for (platform::TimerPtr* timer : {&dailyRewardTimer_, &hourltRewardTimer_}) {
        if (*timer) (*timer)->invalidate();
        timer->reset();
    }
}

Date GameShopViewController::nextRewardTime(const std::optional<Date>& stored, Date now,
                                            int32_t periodSeconds) {
    const Date latest = now.addingSeconds(periodSeconds);
    return stored && *stored <= latest ? *stored : latest;
}

void GameShopViewController::resetServerDependantTimers() {
    const auto now = ServerDateSession::sharedInstance().getServerDate();
    if (!now) return;
    const auto daily = GameKeyFactory::getNextDailyRewardDate();
    const Date nextDaily = nextRewardTime(daily, *now, kDaySeconds);
    if (daily != nextDaily) GameKeyFactory::setNextDailyRewardDate(nextDaily);
    const auto hourly = GameKeyFactory::getNextHourlyRewardDate();
    const Date nextHourly = nextRewardTime(hourly, *now, kHourSeconds);
    if (hourly != nextHourly) GameKeyFactory::setNextHourlyRewardDate(nextHourly);
}

void GameShopViewController::disableServerItems() {
    disableView(ctrlDailyReward_.get());
    disableView(ctrlHourlyReward_.get());
}

void GameShopViewController::disableView(View* tile) {
    if (!tile) return;
    tile->setUserInteractionEnabled(false);
    P::setLabel(tile, kCountdownTag, "");
    for (int tag : {kDimmedTag1, kDimmedTag2})
        if (View* part = tile->viewWithTag(tag)) part->setAlpha(kLockedAlpha);
}

void GameShopViewController::enableView(View* tile) {
    if (!tile) return;
    tile->setUserInteractionEnabled(true);
    P::setLabel(tile, kCountdownTag, "");
    for (int tag : {kDimmedTag1, kDimmedTag2})
        if (View* part = tile->viewWithTag(tag)) part->setAlpha(1);
}

bool GameShopViewController::isLocked(const View* tile) {
    return tile && !tile->isUserInteractionEnabled();
}

bool GameShopViewController::refreshWheel(View* tile, const std::optional<Date>& next) {
    const auto now = ServerDateSession::sharedInstance().getServerDate();
    if (!next || !now) {
        P::setLabel(tile, kCountdownTag, LanguageHelper::get("MiscNotApplicable"));
        return false;
    }
    if (*now < *next) {
        P::setLabel(tile, kCountdownTag,
                    Helper::intervalToReadableTime(
                        static_cast<double>(static_cast<int64_t>(next->secondsSince(*now))), false));
        return false;
    }
    enableView(tile);
    return true;
}

void GameShopViewController::refreshDailyTimer() {
    if (refreshWheel(ctrlDailyReward_.get(), GameKeyFactory::getNextDailyRewardDate()) && dailyRewardTimer_) {
        dailyRewardTimer_->invalidate();
        dailyRewardTimer_.reset();
    }
}

void GameShopViewController::refreshHourlyTimer() {
    if (refreshWheel(ctrlHourlyReward_.get(), GameKeyFactory::getNextHourlyRewardDate()) &&
        hourltRewardTimer_) {
        hourltRewardTimer_->invalidate();
        hourltRewardTimer_.reset();
    }
}

void GameShopViewController::btnWheelPressed(bool daily) {
    P::play(SoundEffect::Click);
    vcShow(
        GameViewFactory::prizeWheelView(daily, static_cast<int32_t>(career().userBoxer()->getReputation())));
}

void GameShopViewController::btnShopPressed(int64_t section) {
    P::play(SoundEffect::Click);
    vcShow(GameViewFactory::shopView(section));
}

}  // namespace velmora
