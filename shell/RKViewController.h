// The base of every full screen: the two hooks (onFirstShow once, languageSetup at every
// appearance), the app's one way of moving between screens (a 0.2 s cross-fade on the single
// navigation stack that returns to a stacked screen of the same class rather than stacking a
// second copy), message and question dialogs, help panels with their don't-show-again
// record, the touch-blocking busy overlay, popup presentation and the scaling of a
// full-screen background image.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "shell/ScreenCareer.h"
#include "shell/ScreenInputs.h"

namespace velmora::platform::ui {
class ImageView;
class NavigationController;
}  // namespace velmora::platform::ui

namespace velmora {

class RKViewController : public platform::ui::ViewController, public ScreenInputs, public ScreenCareer {
public:
    using Block = std::function<void()>;
    using ScreenPtr = std::shared_ptr<platform::ui::ViewController>;

    static constexpr int kBackgroundImageTag = 100000;
    static constexpr int kInProgressTag = 90000;
    static constexpr double kInProgressAlpha = 0.25;

    // --- Screen classes: a class name, its base class name (empty for the root of a family) ---
    // Registers the class with the controller registry and records its base, so that
    // "of that class or a subclass" can be asked of any screen.
    template <class T>
    static void registerScreenClass(const std::string& className, const std::string& baseName) {
        registerScreenFactory(className, baseName, [] { return std::make_shared<T>(); });
    }
    static void registerScreenFactory(const std::string& className, const std::string& baseName,
                                      std::function<ScreenPtr()> factory);
    // Whether the class `className` is `ancestor` or derives from it.
    static bool isClassKindOf(const std::string& className, const std::string& ancestor);
    static bool isScreenKindOf(const platform::ui::ViewController& screen, const std::string& ancestor) {
        return isClassKindOf(screen.className(), ancestor);
    }

    RKViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Tells the player, once, what happened to their own files (tellStoreNotices).
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    virtual void languageSetup() {}
    virtual void onFirstShow() {}
    bool firstShow() const { return firstShow_; }

    // --- Navigation ---
    platform::ui::NavigationController* navigation() const;
    // The screen below this one on the stack (nullptr with fewer than two).
    platform::ui::ViewController* backViewController() const;
    // Does nothing when this screen is of exactly the new screen's class; otherwise fades
    // back to the first stacked screen (from the root up) of that class or a subclass, or
    // pushes the new one when there is none. Returns the new screen in every case. A screen
    // kept instead of the new one takes the new one's career, so it never shows an older one. A screen
    // that could not be built (nullptr: its scene is missing) is told in a dialog.
    ScreenPtr vcShow(ScreenPtr screen, bool animated = true);
    void vcBack(bool animated = true);
    platform::ui::ViewController* getViewControllerIfOnStack(const std::string& className) const;
    void pushController(ScreenPtr screen, bool animated);
    void popController(bool animated);
    void popToController(platform::ui::ViewController* screen, bool animated);
    void logViewControllerStack() const;

    // --- Popups ---
    // A popup that could not be built (nullptr) is told in a dialog, as vcShow does.
    void displayPopup(ScreenPtr popup);
    // Tells the player that a screen could not be built because its scene is missing from
    // the resources folder; only logged when the dialog's own scene is missing too.
    void displayScreenMissing();
    // Presents a popup the way displayPopup does over any controller (a popup included); a
    // popup that takes a career is handed the one of the screen it is shown over.
    static void presentPopup(platform::ui::ViewController& over, ScreenPtr popup);
    // Shows, in one dialog, what happened to the player's own files since they were last
    // told (kept aside, unreadable, a career not saved), unless this screen cannot show a
    // dialog now: the loading screen at the stack's root only passes through, and a screen
    // already showing a popup keeps the notices for later. True when a dialog was shown.
    bool tellStoreNotices();
    void displayDialog(const std::string& message, Block okBlock = {});
    void displayQuestionDialog(const std::string& message, Block yesBlock, Block noBlock = {});
    bool hasShownHelpPanel(const std::string& helpKey) const;
    // Shows the help panel of the key unless the user asked not to see it again; true
    // when it was shown. A key outside the game's list shows an empty panel.
    bool displayHelpPanel(const std::string& helpKey, bool showDontShow = true, Block helpCloseBlock = {});
    void displayHelpPanelCustom(const std::string& message);
    // The text key of a help key; empty for a key outside the list.
    static std::string helpTextKey(const std::string& helpKey);

    // --- Busy overlay and background ---
    void addInProgressView();
    void removeInProgressView();
    static void scaleBackgroundImageToFit(platform::ui::ImageView* imageView);

private:
    static void takeCareerOf(const platform::ui::ViewController& from, platform::ui::ViewController& to);

    bool firstShow_ = false;
};

}  // namespace velmora
