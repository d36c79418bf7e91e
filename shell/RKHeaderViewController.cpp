// The career header shared by the hub screens.
#include "shell/RKHeaderViewController.h"

#include <cstdlib>
#include <deque>

#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/log/Log.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/GameViewFactory.h"
#include "shell/SoundEffectFactory.h"
#include "shell/controls/RKButton.h"

namespace velmora {

using namespace platform::ui;

const std::vector<std::string>& RKHeaderViewController::tabClasses() {
    static const std::vector<std::string> classes{"MessagesViewController",   "AbilityViewController",
                                                  "FinanceViewController",    "BoxingViewController",
                                                  "StaffViewController",      "LifestyleViewController",
                                                  "InvestmentViewController", "GameShopViewController"};
    return classes;
}

std::vector<int> RKHeaderViewController::missingTabs(View& screenView) {
    std::vector<int> missing;
    View* header = screenView.viewWithTag(kHeaderViewTag);
    for (int i = 0; i < kTabCount; ++i) {
        const int tag = kFirstTabTag + i;
        if (!header || !dynamic_cast<Control*>(header->viewWithTag(tag))) missing.push_back(tag);
    }
    return missing;
}

void RKHeaderViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    buildHeader();
}

void RKHeaderViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    refreshHeader(*this);
    returnToMenuTapped_ = false;
}

void RKHeaderViewController::buildHeader() {
    const std::vector<int> missing = missingTabs(view());
    if (!missing.empty()) {
        // A broken bundle: carrying on would leave the player without a way between hubs.
        platform::logError("tag:%d is missing for %s", missing.front(), className().c_str());
        std::exit(kMissingTabExitStatus);
    }
    View* header = getHeaderView();
    for (int i = 0; i < kTabCount; ++i) {
        const int tag = kFirstTabTag + i;
        auto* tab = dynamic_cast<Control*>(header->viewWithTag(tag));
        tab->addAction(kTouchUpInside, [this, tag](Control&) { navHeaderPressed(tag); });
    }
    if (auto* menu = dynamic_cast<Control*>(getMenuBtn()))
        menu->addAction(kTouchUpInside, [this](Control&) { navMainMenuPressed(); });
}

View* RKHeaderViewController::getHeaderView() {
    return view().viewWithTag(kHeaderViewTag);
}
View* RKHeaderViewController::getMenuBtn() {
    return view().viewWithTag(kMenuButtonTag);
}

View* RKHeaderViewController::headerPart(View* header, int tag) {
    if (!header) return nullptr;
    std::deque<View*> queue;
    for (const auto& sub : header->subviews()) queue.push_back(sub.get());
    while (!queue.empty()) {
        View* v = queue.front();
        queue.pop_front();
        if (v->tag() == tag) return v;
        if (dynamic_cast<Control*>(v)) continue;  // a tab's or button's own parts
        for (const auto& sub : v->subviews()) queue.push_back(sub.get());
    }
    return nullptr;
}

void RKHeaderViewController::refreshHeader(const ViewController& hub) {
    View* header = getHeaderView();
    refreshHeaderMoney(header);
    refreshHeaderReputation(header);
    refreshHeaderShards(header);
    refreshHeaderMedals(header);
    refreshHeaderSelectedIcon(header, hub);
}

std::string RKHeaderViewController::moneyText(int64_t balance) {
    const size_t length = std::to_string(balance).size();
    if (length >= 6) return Helper::moneyToShorthand(Helper::roundDownToMostSignificantDigits(balance, 3));
    if (length >= 4) return Helper::moneyToShorthand(Helper::roundDownToMostSignificantDigits(balance, 2));
    return Helper::commasToMoney(balance);
}

void RKHeaderViewController::refreshHeaderMoney(View* header) {
    auto* label = dynamic_cast<Label*>(headerPart(header, kMoneyTag));
    const auto& finance = career().userFinance();
    if (!label || !finance) return;
    const int64_t balance = finance->getBalance();
    label->setText(moneyText(balance));
    const size_t length = std::to_string(balance).size();
    const int64_t shown = length >= 6   ? Helper::roundDownToMostSignificantDigits(balance, 3)
                          : length >= 4 ? Helper::roundDownToMostSignificantDigits(balance, 2)
                                        : balance;
    label->setTextColour(Helper::colourFromRGB(shown < 0 ? kNegativeMoneyColour : kMoneyColour));
}

void RKHeaderViewController::refreshHeaderReputation(View* header) {
    const auto& boxer = career().userBoxer();
    if (!boxer) return;
    const float reputation = boxer->getReputation();
    if (auto* label = dynamic_cast<Label*>(headerPart(header, kReputationTag)))
        label->setStyledText(Helper::getReputationAttributedString(reputation, label->font()));
    if (auto* star = dynamic_cast<ImageView*>(headerPart(header, kStarTag)))
        star->setImageNamed(Helper::getStarImage(static_cast<int32_t>(reputation)));
}

void RKHeaderViewController::refreshHeaderShards(View* header) {
    const auto& boxer = career().userBoxer();
    if (!boxer) return;
    const std::pair<int, int32_t> counts[] = {{kOffenceShardsTag, boxer->shardsOffense()},
                                              {kDefenceShardsTag, boxer->shardsDefense()},
                                              {kFitnessShardsTag, boxer->shardsFitness()}};
    for (const auto& [tag, count] : counts)
        if (auto* label = dynamic_cast<Label*>(headerPart(header, tag)))
            label->setText(std::to_string(count));
}

void RKHeaderViewController::refreshHeaderMedals(View* header) {
    const auto& boxer = career().userBoxer();
    if (!boxer) return;
    if (auto* label = dynamic_cast<Label*>(headerPart(header, kMedalsTag)))
        label->setText(std::to_string(boxer->medals()));
}

void RKHeaderViewController::refreshHeaderSelectedIcon(View* header, const ViewController& hub) {
    if (!header) return;
    const int current = getCtrlTagFromVc(hub);
    for (int i = 0; i < kTabCount; ++i) {
        const int tag = kFirstTabTag + i;
        auto* tab = dynamic_cast<RKButton*>(header->viewWithTag(tag));
        if (!tab) continue;
        if (View* backing = tab->getIconView())
            backing->setBackgroundColour(tag == current ? platform::Colour::grey(1)
                                                        : Helper::colourFromRGB(kTabColour));
    }
}

RKViewController::ScreenPtr RKHeaderViewController::getVCFromCtrlTag(int tag) {
    switch (tag) {
        case 15001:
            return GameViewFactory::abilityView();
        case 15002:
            return GameViewFactory::financeView();
        case 15003:
            return GameViewFactory::boxingView();
        case 15004:
            return GameViewFactory::staffView();
        case 15005:
            return GameViewFactory::lifestyleView();
        case 15006:
            return GameViewFactory::investmentView();
        case 15007:
            return GameViewFactory::gameShopView();
        default:
            return GameViewFactory::messagesView();
    }
}

int RKHeaderViewController::getCtrlTagFromVc(const ViewController& screen) {
    const auto& classes = tabClasses();
    for (size_t i = 0; i < classes.size(); ++i)
        if (isScreenKindOf(screen, classes[i])) return kFirstTabTag + static_cast<int>(i);
    return kFirstTabTag;
}

void RKHeaderViewController::navHeaderPressed(int tag) {
    if (returnToMenuTapped_) return;
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::HeaderTab);
    vcShow(getVCFromCtrlTag(tag));
}

void RKHeaderViewController::navMainMenuPressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::HeaderTab);
    returnToMenuTapped_ = true;
    // The answer may come when the hub is gone; it keeps the hub alive while it runs.
    std::weak_ptr<ViewController> weak = weak_from_this();
    displayQuestionDialog(
        LanguageHelper::get("MiscQuitDesc"),
        [this, weak] {
            auto self = weak.lock();
            if (!self) return;
            auto& sound = SoundEffectFactory::sharedInstance();
            sound.stopMusic();
            sound.playMusicPlayList(SoundEffectFactory::getMenuPlaylist(), true, false);
            returnToMenu();
        },
        [this, weak] {
            if (auto self = weak.lock()) returnToMenuTapped_ = false;
        });
}

void RKHeaderViewController::returnToMenu() {
    saveWholeCareer();
    NavigationController* nav = navigation();
    if (!nav) return;
    // This hub is among the screens popped; it stays alive until the next turn.
    auto popped = nav->popToRootViewController(false);
    platform::RunLoop::main().post([popped = std::move(popped)] {});
}

}  // namespace velmora
