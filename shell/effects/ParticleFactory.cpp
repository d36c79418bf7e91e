// Particle pools and bursts.
#include "shell/effects/ParticleFactory.h"

#include <numbers>

#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/effects/CosmeticRandom.h"

namespace velmora {

namespace ui = platform::ui;

namespace {

double degrees(int d) {
    return d * std::numbers::pi / 180.0;
}

ui::AffineTransform scaledAndTurned(double scale, int turnDegrees) {
    return ui::AffineTransform::makeScale(scale, scale).rotated(degrees(turnDegrees));
}

void burstOne(ui::View& view, platform::Point point, const ParticleFactory::Particle& particle) {
    // A particle still flying from an earlier burst starts over from the point.
    particle->layer().removeAllAnimations();
    particle->setHidden(false);
    particle->setCenter(point);
    const double scale = CosmeticRandom::randomFloat(0.5, 1);
    particle->setTransform(scaledAndTurned(scale, CosmeticRandom::randomInt(0, 360)));
    const ui::AffineTransform endTransform = scaledAndTurned(scale / 2, CosmeticRandom::randomInt(0, 45));
    particle->setAlpha(1);
    const platform::Point end = CosmeticRandom::randomPointInSize(view.bounds().size);
    view.addSubview(particle);
    const double seconds = CosmeticRandom::randomFloat(0.5, 1);
    std::weak_ptr<ui::ImageView> weak = particle;
    ui::ViewAnimator::animate(
        seconds,
        [&] {
            particle->setTransform(endTransform);
            particle->setCenter(end);
            particle->setAlpha(0);
        },
        [weak](bool finished) {
            if (auto p = weak.lock(); p && finished) p->removeFromSuperview();
        });
}

}  // namespace

std::vector<std::string> ParticleFactory::getDefaultImages() {
    return {"Particle_Triangle", "Particle_Star", "Particle_Diamond"};
}

ParticleFactory::Particles ParticleFactory::buildParticlesDefault() {
    return buildParticles(kDefaultCount, getDefaultImages());
}

ParticleFactory::Particles ParticleFactory::buildParticles(int count,
                                                           const std::vector<std::string>& imageNames) {
    return buildImages(count, imageNames);
}

ParticleFactory::Particles ParticleFactory::buildImages(int count,
                                                        const std::vector<std::string>& imageNames) {
    Particles pool;
    for (int i = 0; i < count; ++i) {
        auto particle =
            std::make_shared<ui::ImageView>(platform::Rect{{0, 0}, {kParticleSide, kParticleSide}});
        particle->setContentMode(ui::ContentMode::AspectFit);
        particle->setHidden(true);
        particle->setUserInteractionEnabled(false);
        if (!imageNames.empty()) particle->setImageNamed(CosmeticRandom::pick(imageNames));
        pool.push_back(std::move(particle));
    }
    return pool;
}

void ParticleFactory::explodeAtPoint(ui::View* view, platform::Point point, const Particles& particles) {
    if (!view) return;
    for (const Particle& particle : particles)
        if (particle) burstOne(*view, point, particle);
}

}  // namespace velmora
