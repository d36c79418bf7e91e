#include "shell/StoreNoticePresenter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/runloop/RunLoop.h"
#include "platform/store/StoreNotices.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/GameViewFactory.h"
#include "shell/RKViewController.h"
#include "shell/StoreNoticeText.h"
#include "shell/popups/GenericInfoViewController.h"

namespace velmora {

using platform::ui::NavigationController;
using platform::ui::ViewController;
using platform::ui::Window;

void StoreNoticePresenter::install(Window& window) {
    std::weak_ptr<bool> alive = window.lifetime();
    Window* shown = &window;
    platform::StoreNotices::shared().setPosted([alive, shown] {
        platform::RunLoop::main().post([alive, shown] {
            if (!alive.expired()) showOnTopScreen(*shown);
        });
    });
}

void StoreNoticePresenter::showOnTopScreen(Window& window) {
    auto* nav = dynamic_cast<NavigationController*>(window.rootViewController());
    if (!nav || nav->isFading()) return;
    auto* top = dynamic_cast<RKViewController*>(nav->topViewController());
    if (top && top->isAppearing()) top->tellStoreNotices();
}

bool StoreNoticePresenter::tellBeforeClosing(Window& window, std::function<void()> read) {
    auto& notices = platform::StoreNotices::shared();
    const auto notSaved = notices.careerNotSaved();
    if (!notSaved) return false;
    ViewController* over = AppDelegate::topViewController(window.rootViewController());
    if (!over) return false;
    // What is still waiting to be told goes in the same dialog; the failed save once.
    std::vector<platform::StoreNotice> told = notices.take();
    if (std::none_of(told.begin(), told.end(), [](const platform::StoreNotice& n) {
            return n.kind == platform::StoreNotice::Kind::CareerNotSaved;
        }))
        told.push_back(*notSaved);
    auto dialog = GameViewFactory::popupDialogWithMessage(StoreNoticeText::messageFor(told), std::move(read));
    const ViewController* shown = dialog.get();
    RKViewController::presentPopup(*over, std::move(dialog));
    return shown && over->presentedViewController() == shown;
}

}  // namespace velmora
