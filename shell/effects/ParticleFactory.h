// Particle bursts for reward moments: a pool of hidden 40-point images is built once and
// burst out of a point as often as wanted; each burst shows every particle again, flings it
// to a random spot of the view, shrinking, turning and fading, and takes it off the view when
// it lands (it stays in the pool, invisible, for the next burst).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"

namespace velmora {

class ParticleFactory {
public:
    using Particle = std::shared_ptr<platform::ui::ImageView>;
    using Particles = std::vector<Particle>;

    static constexpr int kDefaultCount = 30;
    static constexpr double kParticleSide = 40;

    static Particles buildParticlesDefault();
    static Particles buildParticles(int count, const std::vector<std::string>& imageNames);
    static Particles buildImages(int count, const std::vector<std::string>& imageNames);
    static std::vector<std::string> getDefaultImages();
    // Bursts the pool out of `point` across `view`; a particle still flying restarts from the point.
    static void explodeAtPoint(platform::ui::View* view, platform::Point point, const Particles& particles);
};

}  // namespace velmora
