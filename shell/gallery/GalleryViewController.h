// A developer screen that shows every in-house control and effect at once: the progress,
// shard, underlay and energy bars, the buttons and panels, a punch button, a face avatar,
// particles, camera flashes, confetti and a tile grid. It is built in code (no scene) and
// registered under its class name for the render tool and the screenshot tests.
#pragma once
#include <memory>

#include "platform/ui/ViewController.h"
#include "shell/effects/CameraFlashHandler.h"
#include "shell/effects/ParticleFactory.h"
#include "shell/effects/RKTileManager.h"

namespace velmora {

class RKAvatarView;
class RKEnergyBar;
class RKPunchProgressButton;
class RKShardProgressBar;
class KRConfettiView;

class GalleryViewController : public platform::ui::ViewController {
public:
    static constexpr const char* kClassName = "GalleryViewController";
    static void registerClass();

    void viewDidLoad() override;
    // Starts the moving parts: the avatar's bob, flashes, a particle burst, confetti, the
    // tile wave, the chevron sweep and the energy bars easing down.
    void startEffects();
    // One frame of the energy bars' easing towards their targets.
    void stepEnergyBars();

    RKAvatarView* avatar() const { return avatar_.get(); }
    RKPunchProgressButton* punchButton() const { return punch_.get(); }
    RKEnergyBar* leftEnergy() const { return leftEnergy_.get(); }
    RKEnergyBar* rightEnergy() const { return rightEnergy_.get(); }
    KRConfettiView* confetti() const { return confetti_.get(); }
    CameraFlashHandler* flashes() const { return flashes_.get(); }
    const ParticleFactory::Particles& particles() const { return particles_; }

protected:
    void loadView() override;

private:
    void addBars(platform::ui::View& root);
    void addButtons(platform::ui::View& root);
    void addFighterParts(platform::ui::View& root);
    void addEffects(platform::ui::View& root);

    std::shared_ptr<RKAvatarView> avatar_;
    std::shared_ptr<RKPunchProgressButton> punch_;
    std::shared_ptr<RKEnergyBar> leftEnergy_, rightEnergy_;
    std::shared_ptr<RKShardProgressBar> maxedShards_;
    std::shared_ptr<KRConfettiView> confetti_;
    std::shared_ptr<platform::ui::View> tileHost_;
    std::unique_ptr<RKTileManager> tiles_;
    std::shared_ptr<platform::ui::View> ring_;
    std::unique_ptr<CameraFlashHandler> flashes_;
    ParticleFactory::Particles particles_;
};

}  // namespace velmora
