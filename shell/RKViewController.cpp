// The base screen: hooks, fading navigation, dialogs, help panels, busy overlay.
#include "shell/RKViewController.h"

#include <algorithm>
#include <map>

#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/runloop/RunLoop.h"
#include "platform/store/StoreNotices.h"
#include "platform/ui/ControllerRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "shell/GameViewFactory.h"
#include "shell/StoreNoticeText.h"
#include "shell/popups/GenericInfoViewController.h"
#include "shell/popups/HelpPopupViewController.h"

namespace velmora {

using namespace platform::ui;
using platform::logLine;
using platform::logWarning;

namespace {

std::map<std::string, std::string>& baseClasses() {
    static std::map<std::string, std::string> bases;
    return bases;
}

// Help keys and the text keys of their panels.
const std::map<std::string, std::string>& helpTexts() {
    static const std::map<std::string, std::string> table{
        {"HELP_POPUP_ACHIEVEMENTS", "Help_Achievements"},
        {"HELP_POPUP_FINANCE", "Help_Finance"},
        {"HELP_POPUP_INVESTMENTS", "Help_Investments"},
        {"HELP_POPUP_ENDORSEMENTS", "Help_Endorsements"},
        {"HELP_POPUP_STAFF_DOC", "Help_StaffDoc"},
        {"HELP_POPUP_STAFF_MGR", "Help_StaffMgr"},
        {"HELP_POPUP_STAFF_OFF", "Help_StaffOff"},
        {"HELP_POPUP_STAFF_DEF", "Help_StaffDef"},
        {"HELP_POPUP_STAFF_FIT", "Help_StaffFit"},
        {"HELP_POPUP_STAFF", "Help_Staff"},
        {"HELP_POPUP_ABILITY", "Help_Abilities"},
        {"HELP_POPUP_BATCH_PROMOTE", "Help_BatchPromote"},
        {"HELP_POPUP_SHOP", "Help_Shop"},
        {"HELP_POPUP_OPPONENT_CHAMP", "Help_OpponentChamp"},
        {"HELP_POPUP_OPPONENT_EVENT", "Help_OpponentEvent"},
        {"HELP_POPUP_SPECIAL_BUY", "Help_SpecialBuy"},
        {"HELP_POPUP_COMPARE_FIGHTERS", "Help_FighterCompare"},
        {"HELP_POPUP_RESULTS", "Help_Results"},
        {"HELP_POPUP_TRAINING", "Help_Training"},
        {"HELP_POPUP_FIGHT_AUTO", "Help_FightAuto"},
        {"HELP_POPUP_FIGHT", "Help_Fight"},
        {"HELP_POPUP_FIGHT_SPECIAL", "Help_FightSpecial"},
    };
    return table;
}

}  // namespace

void RKViewController::registerScreenFactory(const std::string& className, const std::string& baseName,
                                             std::function<ScreenPtr()> factory) {
    baseClasses()[className] = baseName;
    ControllerRegistry::add(className, std::move(factory));
}

bool RKViewController::isClassKindOf(const std::string& className, const std::string& ancestor) {
    std::string current = className;
    // The chain is short; the bound only guards against a registered loop.
    for (size_t step = 0; step <= baseClasses().size() && !current.empty(); ++step) {
        if (current == ancestor) return true;
        auto it = baseClasses().find(current);
        if (it == baseClasses().end()) return false;
        current = it->second;
    }
    return false;
}

RKViewController::RKViewController() = default;

void RKViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    firstShow_ = true;
}

void RKViewController::viewWillAppear(bool animated) {
    if (NavigationController* nav = navigation()) nav->setNavigationBarHidden(true, animated);
    ViewController::viewWillAppear(animated);
    if (firstShow_) {
        firstShow_ = false;
        onFirstShow();
    }
    languageSetup();
}

void RKViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    tellStoreNotices();
}

bool RKViewController::tellStoreNotices() {
    // The stack's root (the loading screen) is only passed through: the screen above tells.
    const NavigationController* nav = navigation();
    if ((nav && nav->viewControllers().size() < 2) || presentedViewController()) return false;
    const std::string notice = StoreNoticeText::messageFor(platform::StoreNotices::shared().take());
    if (notice.empty()) return false;
    displayDialog(notice);
    return true;
}

void RKViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    scaleBackgroundImageToFit(viewWithTag<ImageView>(kBackgroundImageTag));
}

NavigationController* RKViewController::navigation() const {
    return navigationController();
}

ViewController* RKViewController::backViewController() const {
    NavigationController* nav = navigation();
    if (!nav) return nullptr;
    const auto& stack = nav->viewControllers();
    return stack.size() >= 2 ? stack[stack.size() - 2].get() : nullptr;
}

// `to` shows and changes the career of `from` from now on (either takes no career: nothing).
void RKViewController::takeCareerOf(const ViewController& from, ViewController& to) {
    const auto* giver = dynamic_cast<const ScreenCareer*>(&from);
    auto* taker = dynamic_cast<ScreenCareer*>(&to);
    if (!giver || !taker) return;
    taker->setCareer(giver->careerHandle());
    if (giver->careerHostHandle()) taker->setCareerHost(giver->careerHostHandle());
}

RKViewController::ScreenPtr RKViewController::vcShow(ScreenPtr screen, bool animated) {
    if (!screen) {
        displayScreenMissing();
        return screen;
    }
    if (screen->className() == className()) {
        takeCareerOf(*screen, *this);
        return std::static_pointer_cast<ViewController>(shared_from_this());
    }
    if (ViewController* stacked = getViewControllerIfOnStack(screen->className())) {
        takeCareerOf(*screen, *stacked);
        popToController(stacked, animated);
    } else
        pushController(screen, animated);
    logViewControllerStack();
    return screen;
}

void RKViewController::vcBack(bool animated) {
    popController(animated);
}

ViewController* RKViewController::getViewControllerIfOnStack(const std::string& className) const {
    NavigationController* nav = navigation();
    if (!nav) return nullptr;
    for (const auto& vc : nav->viewControllers())
        if (isScreenKindOf(*vc, className)) return vc.get();
    return nullptr;
}

void RKViewController::pushController(ScreenPtr screen, bool animated) {
    if (NavigationController* nav = navigation()) nav->pushViewController(std::move(screen), animated);
}

// Screens leave the stack from inside their own button actions: they stay alive until the
// next turn of the run loop, so the action that popped them returns into a live screen.
template <class T>
static void releaseLater(T popped) {
    platform::RunLoop::main().post([popped = std::move(popped)] {});
}

void RKViewController::popController(bool animated) {
    if (NavigationController* nav = navigation()) releaseLater(nav->popViewController(animated));
}

void RKViewController::popToController(ViewController* screen, bool animated) {
    if (NavigationController* nav = navigation()) releaseLater(nav->popToViewController(screen, animated));
}

void RKViewController::logViewControllerStack() const {
    const std::string dashes(28, '-');
    logLine("%s", dashes.c_str());
    if (NavigationController* nav = navigation())
        for (const auto& vc : nav->viewControllers()) logLine("%s", vc->className().c_str());
    logLine("%s", dashes.c_str());
}

void RKViewController::displayPopup(ScreenPtr popup) {
    if (!popup) {
        displayScreenMissing();
        return;
    }
    presentPopup(*this, std::move(popup));
}

void RKViewController::displayScreenMissing() {
    const std::string folder = platform::Paths::resources().string();
    auto dialog =
        GameViewFactory::popupDialogWithMessage(LanguageHelper::get("Bundle_SceneMissingDesc", {folder}), {});
    if (!dialog) {
        platform::logError("A screen could not be opened: the resources folder %s is damaged",
                           folder.c_str());
        return;
    }
    presentPopup(*this, std::move(dialog));
}

void RKViewController::presentPopup(ViewController& over, ScreenPtr popup) {
    if (!popup) return;
    takeCareerOf(over, *popup);
    popup->modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
    popup->modalTransitionStyle = ModalTransitionStyle::CrossDissolve;
    over.presentViewController(std::move(popup), true);
}

void RKViewController::displayDialog(const std::string& message, Block okBlock) {
    displayPopup(GameViewFactory::popupDialogWithMessage(message, std::move(okBlock)));
}

void RKViewController::displayQuestionDialog(const std::string& message, Block yesBlock, Block noBlock) {
    displayPopup(GameViewFactory::popupQuestionWithMessage(message, std::move(yesBlock), std::move(noBlock)));
}

bool RKViewController::hasShownHelpPanel(const std::string& helpKey) const {
    return GameOptions::hasShowHelp(helpKey);
}

std::string RKViewController::helpTextKey(const std::string& helpKey) {
    auto it = helpTexts().find(helpKey);
    return it == helpTexts().end() ? std::string() : it->second;
}

bool RKViewController::displayHelpPanel(const std::string& helpKey, bool showDontShow, Block helpCloseBlock) {
    if (GameOptions::hasShowHelp(helpKey)) return false;
    const std::string textKey = helpTextKey(helpKey);
    std::string text;
    if (textKey.empty())
        logWarning("Unknown Help:%s", helpKey.c_str());
    else
        text = LanguageHelper::get(textKey);
    displayPopup(GameViewFactory::popupHelpWithKey(helpKey, text, showDontShow, [helpCloseBlock] {
        if (helpCloseBlock) helpCloseBlock();
    }));
    return true;
}

void RKViewController::displayHelpPanelCustom(const std::string& message) {
    displayPopup(GameViewFactory::popupCustomHelpWithMessage(message, {}));
}

void RKViewController::addInProgressView() {
    View& root = view();
    for (const auto& sub : root.subviews())
        if (sub->tag() == kInProgressTag) return;
    auto overlay = std::make_shared<View>(root.bounds());
    overlay->setBackgroundColour(platform::Colour::grey(0, kInProgressAlpha));
    overlay->setTag(kInProgressTag);
    overlay->setUserInteractionEnabled(true);
    root.addSubview(overlay);
}

void RKViewController::removeInProgressView() {
    View& root = view();
    for (const auto& sub : root.subviews())
        if (sub->tag() == kInProgressTag) {
            sub->removeFromSuperview();
            return;
        }
}

void RKViewController::scaleBackgroundImageToFit(ImageView* imageView) {
    if (!imageView || !imageView->image()) return;
    // Cover the view that holds the picture (the screen's own), whatever size it was laid
    // out at; without one, the main screen.
    const View* holder = imageView->superview();
    platform::Size screen = holder ? holder->bounds().size : platform::Size{};
    if (screen.width <= 0 || screen.height <= 0) screen = Helper::getScreenSize();
    const platform::Size image = imageView->image()->size();
    if (image.width <= 0 || image.height <= 0) return;
    const float scale = std::max(static_cast<float>(screen.width / image.width),
                                 static_cast<float>(screen.height / image.height));
    const double width = image.width * scale;
    const double height = image.height * scale;
    imageView->setFrame({{(screen.width - width) * 0.5, (screen.height - height) * 0.5}, {width, height}});
}

}  // namespace velmora
