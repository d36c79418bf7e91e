// The cross-promotion panel.
#include "shell/RemoteAdPanel.h"

#include "foundation/Helper.h"
#include "platform/log/Log.h"
#include "platform/runloop/RunLoop.h"
#include "shell/RemoteAdPanelLayout.h"
#include "shell/SoundEffectFactory.h"

namespace velmora {

using namespace platform::ui;

RemoteAdPanel::RemoteAdPanel(const platform::Rect& frame) : View(frame) {
    buildAdPanel();
}

void RemoteAdPanel::buildAdPanel() {
    const auto layout = RemoteAdPanelLayout::forScreen(Helper::getScreenRect().size);
    setBackgroundColour(platform::Colour::grey(0, RemoteAdPanelLayout::kBackgroundAlpha));
    setUserInteractionEnabled(true);

    img_ = std::make_shared<ImageView>(layout.picture);
    img_->setBackgroundColour(platform::Colour::rgba(0, 0, 0, 0));
    img_->setCornerRadius(layout.cornerRadius);
    img_->setClipsToBounds(true);
    addSubview(img_);

    storeButton_ = std::make_shared<Control>(layout.picture);
    storeButton_->touchMargin = 0;
    storeButton_->addAction(kTouchUpInside, [this](Control&) { pressedAppStore(); });
    addSubview(storeButton_);

    // Added after the store button so that it lies on top of it.
    closeButton_ = std::make_shared<Control>(layout.closeButton);
    closeButton_->touchMargin = 0;
    closeButton_->addAction(kTouchUpInside, [this](Control&) { pressedClose(); });
    addSubview(closeButton_);
}

void RemoteAdPanel::setAd(std::shared_ptr<RemoteAdEntry> entry) {
    currentAd_ = std::move(entry);
    img_->setImage(currentAd_ ? currentAd_->img() : nullptr);
}

void RemoteAdPanel::pressedAppStore() {
    platform::logLine("pressedAppStore");
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    if (currentAd_ && !currentAd_->isComingSoon()) currentAd_->openAppStore();
    close();
}

void RemoteAdPanel::pressedClose() {
    platform::logLine("pressedClose");
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    close();
}

void RemoteAdPanel::close() {
    // The pressed button is still sending its action: the panel (and so the button) stays
    // alive until the next turn of the run loop.
    auto keep = shared();
    removeFromSuperview();
    platform::RunLoop::main().post([keep] {});
}

}  // namespace velmora
