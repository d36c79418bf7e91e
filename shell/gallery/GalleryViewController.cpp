// The controls gallery.
#include "shell/gallery/GalleryViewController.h"

#include "career/AvatarContainer.h"
#include "platform/display/Screen.h"
#include "platform/ui/ControllerRegistry.h"
#include "platform/ui/Label.h"
#include "shell/controls/RKAvatarView.h"
#include "shell/controls/RKButton.h"
#include "shell/controls/RKEnergyBar.h"
#include "shell/controls/RKImageProgressBar.h"
#include "shell/controls/RKPanel.h"
#include "shell/controls/RKProgressBarMaxed.h"
#include "shell/controls/RKProgressButton.h"
#include "shell/controls/RKProgressUnderlayBar.h"
#include "shell/controls/RKPunchProgressButton.h"
#include "shell/controls/RKShardProgressBar.h"
#include "shell/controls/ShellColours.h"
#include "shell/effects/GfxHelper.h"
#include "shell/effects/KRConfettiView.h"

namespace velmora {

namespace ui = platform::ui;
using platform::Rect;

namespace {

std::shared_ptr<ui::Label> label(const Rect& frame, const std::string& text, double size,
                                 const platform::Colour& c) {
    auto l = std::make_shared<ui::Label>(frame);
    l->setText(text);
    l->setFont({"BebasNeue-Regular", size});
    l->setTextColour(c);
    l->setAlignment(ui::TextAlignment::Center);
    return l;
}

template <class T>
std::shared_ptr<T> tagged(int tag, const Rect& frame) {
    auto v = std::make_shared<T>(frame);
    v->setTag(tag);
    return v;
}

}  // namespace

void GalleryViewController::registerClass() {
    if (!ui::ControllerRegistry::has(kClassName))
        ui::ControllerRegistry::add<GalleryViewController>(kClassName);
}

void GalleryViewController::loadView() {
    auto root = std::make_shared<ui::View>(Rect{{0, 0}, platform::Screen::mainSize()});
    root->setBackgroundColour(shellcolours::rgb(0x1E2A38));
    setView(root);
}

void GalleryViewController::viewDidLoad() {
    ui::View& root = view();
    addEffects(root);
    addBars(root);
    addButtons(root);
    addFighterParts(root);
}

void GalleryViewController::addBars(ui::View& root) {
    auto plain = std::make_shared<RKProgressBar>(Rect{{10, 10}, {170, 14}});
    plain->setProgressBar(0.6);
    root.addSubview(plain);
    auto image = std::make_shared<RKImageProgressBar>(Rect{{195, 10}, {170, 14}});
    image->setProgressBar(0.8);
    root.addSubview(image);
    auto maxed = std::make_shared<RKProgressBarMaxed>(Rect{{10, 32}, {170, 14}});
    maxed->background().setProgressBar(0.9);
    maxed->foreground().setProgressBar(0.5);
    root.addSubview(maxed);
    auto underlay = std::make_shared<RKProgressUnderlayBar>(Rect{{195, 32}, {170, 14}});
    underlay->setBarUnderlayColour(platform::Colour::grey(1, 0.5));
    underlay->setProgressBar(0.4);
    underlay->setProgressUndelayBar(0.7);
    root.addSubview(underlay);
    maxedShards_ = std::make_shared<RKShardProgressBar>(Rect{{10, 54}, {170, 20}});
    maxedShards_->setShardsCurrent(12, 12, false);
    root.addSubview(maxedShards_);
    auto shards = std::make_shared<RKShardProgressBar>(Rect{{195, 54}, {170, 20}});
    shards->setShardsCurrent(3, 10, false);
    root.addSubview(shards);
    leftEnergy_ = std::make_shared<RKEnergyBar>(Rect{{10, 82}, {170, 12}});
    leftEnergy_->setPercentWithUnderlay(1, true);
    root.addSubview(leftEnergy_);
    rightEnergy_ = std::make_shared<RKEnergyBar>(Rect{{195, 82}, {170, 12}});
    rightEnergy_->setPercentWithUnderlay(1, false);
    root.addSubview(rightEnergy_);
}

void GalleryViewController::addButtons(ui::View& root) {
    auto button = std::make_shared<RKButton>(Rect{{10, 104}, {170, 44}});
    button->setBackgroundColour(shellcolours::rgb(0x2B3A4C));
    button->addSubview(tagged<ui::View>(RKButton::kIconBackingTag, {{4, 4}, {36, 36}}));
    auto icon = tagged<ui::ImageView>(RKButton::kIconTag, {{8, 8}, {28, 28}});
    icon->setImageNamed("BoxingMedal");
    icon->setContentMode(ui::ContentMode::AspectFit);
    button->addSubview(icon);
    auto caption = label({{44, 4}, {122, 36}}, "BUTTON", 22, platform::colours::white);
    caption->setTag(RKButton::kCaptionTag);
    button->addSubview(caption);
    root.addSubview(button);

    auto panel = std::make_shared<RKPanel>(Rect{{195, 104}, {80, 44}});
    panel->addSubview(label({{0, 0}, {80, 44}}, "PANEL", 18, platform::colours::white));
    root.addSubview(panel);
    auto control = std::make_shared<RKPanelControl>(Rect{{285, 104}, {80, 44}});
    control->addSubview(label({{0, 0}, {80, 44}}, "TAP", 18, platform::colours::white));
    root.addSubview(control);
    auto popup = std::make_shared<RKPopupPanel>(Rect{{10, 156}, {170, 50}});
    popup->setBackgroundColour(platform::Colour::grey(0, 0.6));
    popup->addSubview(label({{0, 0}, {170, 50}}, "POPUP", 22, platform::colours::white));
    root.addSubview(popup);
    auto progress = std::make_shared<RKProgressButton>(Rect{{195, 156}, {170, 50}});
    progress->setBackgroundColour(shellcolours::rgb(0x26AEA6));
    progress->setPercent(0.35);
    root.addSubview(progress);
}

void GalleryViewController::addFighterParts(ui::View& root) {
    // The punch button flashes to a clear background: give it the light card it sits on in a fight.
    auto card = std::make_shared<ui::View>(Rect{{10, 216}, {110, 90}});
    card->setBackgroundColour(shellcolours::rgb(0xEEEEEE));
    root.addSubview(card);
    punch_ = std::make_shared<RKPunchProgressButton>(Rect{{10, 216}, {110, 90}});
    punch_->addSubview(tagged<ui::View>(RKPunchProgressButton::kHeaderTag, {{0, 0}, {110, 22}}));
    punch_->addSubview(tagged<ui::Label>(RKPunchProgressButton::kTitleTag, {{0, 0}, {110, 22}}));
    for (int tag = RKPunchProgressButton::kHeaderTag + 2; tag <= RKPunchProgressButton::kAccuracyTag;
         tag += 2) {
        const double y = 24 + (tag - 1002) / 2 * 22;
        auto caption = label({{4, y}, {50, 20}},
                             tag == 1002   ? "DMG"
                             : tag == 1004 ? "NRG"
                                           : "ACC",
                             14, shellcolours::darkGrey);
        caption->setTag(tag - 1);
        punch_->addSubview(caption);
        punch_->addSubview(tagged<ui::Label>(tag, {{56, y}, {50, 20}}));
    }
    punch_->setTitle({"JAB", true, 0.6, "12", true, "5", false, true, "80%", false});
    root.addSubview(punch_);

    ring_ = std::make_shared<ui::View>(Rect{{130, 216}, {235, 200}});
    ring_->setClipsToBounds(true);
    ring_->setBackgroundColour(shellcolours::rgb(0x3A1F1F));
    root.addSubview(ring_);
    avatar_ = std::make_shared<RKAvatarView>(Rect{{40, 10}, {150, 190}});
    avatar_->showAvatar(AvatarContainer(1, 2, 3, 1, 1, 1, 4, 1, 9, 0));
    avatar_->handleDamageBasedOnHealthPercentRemaining(0.2);
    ring_->addSubview(avatar_);
    flashes_ = std::make_unique<CameraFlashHandler>(0, ring_);
}

void GalleryViewController::addEffects(ui::View& root) {
    tileHost_ = std::make_shared<ui::View>(Rect{{10, 430}, {355, 90}});
    root.addSubview(tileHost_);
    tiles_ = std::make_unique<RKTileManager>(*tileHost_, 8, 2, shellcolours::rgb(0x2A92A5));
    for (const auto& tile : tiles_->tiles()) tile->setAlpha(1);
    confetti_ = std::make_shared<KRConfettiView>(Rect{{0, 530}, {platform::Screen::mainSize().width, 130}});
    root.addSubview(confetti_);
    particles_ = ParticleFactory::buildParticlesDefault();
}

void GalleryViewController::startEffects() {
    avatar_->startBodyAnim();
    avatar_->startGloveAnim();
    flashes_->startKnockdown();
    ParticleFactory::explodeAtPoint(&view(), {187, 330}, particles_);
    confetti_->startConfetti();
    tiles_->animateInFromPoint(1.0, {0, 0});
    maxedShards_->startMaxAnimation(RKProgressBar::kMaxSweepSeconds);
    punch_->animFlash();
    GfxHelper::pulse(punch_.get(), 1.05, 0.6);
}

void GalleryViewController::stepEnergyBars() {
    leftEnergy_->setDisplayLinkPercent(0.35, true);
    rightEnergy_->setDisplayLinkPercent(0.7, false);
}

}  // namespace velmora
