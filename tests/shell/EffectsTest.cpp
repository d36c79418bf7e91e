// Particle bursts, camera flashes, confetti and tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ShellUiFixture.h"
#include "platform/display/Screen.h"
#include "platform/ui/Layer.h"
#include "shell/effects/CameraFlashHandler.h"
#include "shell/effects/KRConfettiView.h"
#include "shell/effects/ParticleFactory.h"
#include "shell/effects/RKTileManager.h"

namespace velmora {
namespace {

namespace ui = platform::ui;
using platform::Point;
using platform::Rect;

class EffectsTest : public test::ShellUiTest {
protected:
    // Each test gets a new fixture and so an empty stage, which lets the tests count its subviews
    // directly. The 300 x 200 size sets the limits for the burst's end points.
    std::shared_ptr<ui::View> stage = std::make_shared<ui::View>(Rect{{0, 0}, {300, 200}});
};

TEST_F(EffectsTest, ParticlePoolIsHiddenUntilBurst) {
    const auto pool = ParticleFactory::buildParticlesDefault();
    ASSERT_EQ(pool.size(), 30u);
    for (const auto& p : pool) {
        EXPECT_TRUE(p->isHidden());
        EXPECT_EQ(p->bounds().size, (platform::Size{40, 40}));
        EXPECT_EQ(p->contentMode(), ui::ContentMode::AspectFit);
        ASSERT_NE(p->image(), nullptr);
        const std::string& name = p->image()->name();
        // rfind with position 0 tests for a prefix: it can match at the very start or not at all.
        EXPECT_EQ(name.rfind("Particle_", 0), 0u) << name;
    }
    // The count does not depend on the number of images: four particles are made from a single
    // name.
    EXPECT_EQ(ParticleFactory::buildParticles(4, {"Particle_Star"}).size(), 4u);
}

TEST_F(EffectsTest, BurstFlingsEveryParticleInsideTheViewAndTakesItOff) {
    const auto pool = ParticleFactory::buildParticlesDefault();
    ParticleFactory::explodeAtPoint(stage.get(), {150, 100}, pool);
    ASSERT_EQ(stage->subviews().size(), 30u);
    for (const auto& p : pool) {
        EXPECT_FALSE(p->isHidden());
        // The shown centre is still the burst point while center() already holds the end of the
        // flight. The end points are whole numbers within the stage, so x lies in 0 to 299 and y
        // in 0 to 199.
        EXPECT_EQ(shownCentre(*p), (Point{150, 100}));
        const Point end = p->center();
        EXPECT_GE(end.x, 0);
        EXPECT_LT(end.x, 300);
        EXPECT_GE(end.y, 0);
        EXPECT_LT(end.y, 200);
        EXPECT_EQ(end.x, std::floor(end.x));
        EXPECT_EQ(end.y, std::floor(end.y));
        const double scale = p->transform().decompose().scaleX;
        EXPECT_GE(scale, 0.25 - 1e-9);
        EXPECT_LE(scale, 0.5 + 1e-9);
    }
    advance(1.0);
    EXPECT_TRUE(stage->subviews().empty());
    // The pool outlives the burst: the views are taken off the stage but still belong to the
    // caller, faded out, and can be thrown again.
    for (const auto& p : pool) EXPECT_DOUBLE_EQ(p->alpha(), 0);
}

TEST_F(EffectsTest, SecondBurstRestartsFlyingParticlesFromThePoint) {
    const auto pool = ParticleFactory::buildParticles(5, ParticleFactory::getDefaultImages());
    ParticleFactory::explodeAtPoint(stage.get(), {10, 10}, pool);
    advance(0.3);
    // The particles are still on the stage at 0.3 seconds. The second burst must move them to the
    // new point without adding them twice, and the end of the interrupted flight must not remove
    // them, so all five remain when the second flight is 0.6 seconds old.
    ParticleFactory::explodeAtPoint(stage.get(), {200, 150}, pool);
    for (const auto& p : pool) EXPECT_EQ(shownCentre(*p), (Point{200, 150}));
    advance(0.6);
    EXPECT_EQ(stage->subviews().size(), 5u);  // the cut first flight took nothing off
    advance(0.5);
    EXPECT_TRUE(stage->subviews().empty());
}

TEST_F(EffectsTest, BurstsDrawFromTheCosmeticStreamOnly) {
    platform::RandomSource::game().seed(3);
    const uint32_t expected = platform::RandomSource::game().next32();
    platform::RandomSource::game().seed(3);
    // Both building the pool and throwing it involve random choices, so both are run between the
    // seeding and the check that the game's next number has not moved.
    ParticleFactory::explodeAtPoint(stage.get(), {1, 1}, ParticleFactory::buildParticlesDefault());
    EXPECT_EQ(platform::RandomSource::game().next32(), expected);
}

TEST_F(EffectsTest, NoFlashesOutsideTheTwoRings) {
    CameraFlashHandler flashes(2, stage);
    EXPECT_FALSE(flashes.doCameraFlash());
    EXPECT_EQ(flashes.availableRect(), Rect{});
    flashes.startNormal();
    flashes.startKnockdown();
    // Twenty seconds is longer than the slowest normal period, which stays below 15, so a timer
    // started by mistake would have shown itself by now.
    advance(20);
    EXPECT_FALSE(flashes.isFlashing());
    EXPECT_TRUE(stage->subviews().empty());
}

TEST_F(EffectsTest, NormalFlashesComeAtOneDrawnPeriodWithinTheTopOfTheScreen) {
    CameraFlashHandler flashes(1, stage);
    const platform::Size screen = platform::Screen::mainSize();
    EXPECT_EQ(flashes.availableRect(), (Rect{{0, 0}, {screen.width, screen.height * 0.45}}));
    flashes.startNormal();
    // startNormal puts its work on the main queue. Until the queue has run there is no timer, and
    // so no drawn period to read from interval().
    platform::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(flashes.isFlashing());
    const double period = flashes.interval();
    EXPECT_GE(period, 5);
    EXPECT_LT(period, 15);
    // Stopping a millisecond short and then stepping over it shows that the first flash comes
    // after one whole period and not at the start.
    advance(period - 0.001);
    EXPECT_TRUE(stage->subviews().empty());
    advance(0.001);
    ASSERT_EQ(stage->subviews().size(), 1u);
    auto* flash = dynamic_cast<ui::ImageView*>(stage->subviews()[0].get());
    ASSERT_NE(flash, nullptr);
    EXPECT_NE(flash->image(), nullptr);   // "Flash.png"
    EXPECT_DOUBLE_EQ(flash->alpha(), 0);  // fading from 0.8
    EXPECT_NEAR(shownAlpha(*flash), 0.8, 1e-9);
    const Point centre = flash->center();
    // The extra 30 is half of the largest size, 60: a flash that begins inside the area may have
    // its centre a little below it.
    EXPECT_LT(centre.y, screen.height * 0.45 + 30);
    EXPECT_GE(flash->bounds().size.width, 20);
    EXPECT_LT(flash->bounds().size.width, 60);
    advance(0.5);
    EXPECT_TRUE(stage->subviews().empty());
}

TEST_F(EffectsTest, KnockdownReplacesTheSlowTimerAndStopEndsBoth) {
    CameraFlashHandler flashes(0, stage);
    flashes.startNormal();
    platform::RunLoop::main().runUntilIdle();
    flashes.startKnockdown();
    platform::RunLoop::main().runUntilIdle();
    EXPECT_GE(flashes.interval(), 0.1);
    EXPECT_LT(flashes.interval(), 0.25);
    int seen = 0;
    // Each step of 0.25 seconds is longer than the drawn period, so a flash falls due in each one.
    // What is counted is steps with a flash on stage, not flashes, and the ten asked for leaves
    // room to spare.
    for (int i = 0; i < 20; ++i) {
        advance(0.25);
        seen += static_cast<int>(stage->subviews().size() > 0);
    }
    EXPECT_GE(seen, 10);
    flashes.stop();
    EXPECT_FALSE(flashes.isFlashing());
    advance(1);
    EXPECT_TRUE(stage->subviews().empty());
    // The first second lets the last flashes fade. These thirty then cover two of the longest slow
    // periods, so a normal timer left running behind the knockdown one would be noticed.
    advance(30);
    EXPECT_TRUE(stage->subviews().empty());
}

TEST_F(EffectsTest, StopBeforeTheScheduledStartStartsNothing) {
    CameraFlashHandler flashes(0, stage);
    flashes.startKnockdown();
    flashes.stop();  // in the same turn, before the start reaches the main queue
    advance(5);
    EXPECT_FALSE(flashes.isFlashing());
    EXPECT_TRUE(stage->subviews().empty());
    {
        // This handler is destroyed while its start is still queued, so the queued work must cope
        // with the handler being gone when its turn comes.
        CameraFlashHandler gone(0, stage);
        gone.startKnockdown();
    }
    advance(5);  // a handler that has gone flashes no more
    EXPECT_TRUE(stage->subviews().empty());
}

TEST_F(EffectsTest, ConfettiDefaultsAndCells) {
    KRConfettiView confetti(Rect{{0, 0}, {300, 400}});
    EXPECT_DOUBLE_EQ(confetti.intensity, 0.5);
    EXPECT_EQ(confetti.type, KRConfettiView::Confetti);
    ASSERT_EQ(confetti.colours.size(), 5u);
    EXPECT_EQ(confetti.colours[0], platform::Colour::rgba(0.95, 0.40, 0.27));
    EXPECT_EQ(confetti.colours[4], platform::Colour::rgba(0.58, 0.39, 0.55));
    EXPECT_TRUE(KRConfettiView().colours.empty());  // a scene-made view gets no defaults

    // These are the values at the default intensity of 0.5 checked above. They also feed the
    // falling test, which relies on the birth rate of 3 and the lifetime of 7 seconds.
    const ConfettiCell cell = confetti.confettiWithColor(platform::colours::red);
    EXPECT_DOUBLE_EQ(cell.birthRate, 3);
    EXPECT_DOUBLE_EQ(cell.lifetime, 7);
    EXPECT_DOUBLE_EQ(cell.lifetimeRange, 0);
    EXPECT_DOUBLE_EQ(cell.velocity, 175);
    EXPECT_DOUBLE_EQ(cell.velocityRange, 40);
    EXPECT_DOUBLE_EQ(cell.emissionLongitude, std::numbers::pi);
    EXPECT_DOUBLE_EQ(cell.emissionRange, std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(cell.spin, 1.75);
    EXPECT_DOUBLE_EQ(cell.spinRange, 2);
    EXPECT_DOUBLE_EQ(cell.scaleRange, 0.5);
    EXPECT_DOUBLE_EQ(cell.scaleSpeed, -0.05);
    ASSERT_NE(cell.contents, nullptr);
    EXPECT_EQ(cell.contents->name().rfind("confetti_confetti", 0), 0u);
    // A type without a picture gives a null image rather than one of the known shapes.
    confetti.type = 9;
    EXPECT_EQ(confetti.imageForType(), nullptr);
}

TEST_F(EffectsTest, ConfettiFallsFromTheTopAndStopsWhenAsked) {
    auto confetti = std::make_shared<KRConfettiView>(Rect{{50, 100}, {300, 400}});
    confetti->startConfetti();
    ASSERT_NE(confetti->emitter(), nullptr);
    // The position is in the view's own coordinates: the middle of the 300 width at the top edge,
    // whatever the view's place at (50, 100).
    EXPECT_EQ(confetti->emitter()->position(), (Point{150, 0}));
    EXPECT_EQ(confetti->emitter()->cells.size(), 5u);
    advance(1.0);
    const size_t pieces = confetti->emitter()->pieceCount();
    EXPECT_GE(pieces, 10u);  // 5 cells at 3 a second
    EXPECT_LE(pieces, 15u);
    for (const auto& piece : confetti->subviews()) {
        EXPECT_GT(piece->center().y, 0);  // falling
        EXPECT_GE(piece->center().x, -80);
        EXPECT_LE(piece->center().x, 380);
    }
    confetti->stopConfetti();
    // Stopping ends new births but lets pieces already falling live out their 7 seconds. The wait
    // is just beyond that, after which the pieces and the emitter's run are both over.
    advance(7.1);
    EXPECT_EQ(confetti->emitter()->pieceCount(), 0u);
    EXPECT_TRUE(confetti->subviews().empty());
    EXPECT_FALSE(confetti->emitter()->isRunning());
}

TEST_F(EffectsTest, TilesLieBehindTheViewAndWaveFromAPoint) {
    auto host = std::make_shared<ui::View>(Rect{{0, 0}, {100, 100}});
    auto content = std::make_shared<ui::View>(Rect{{0, 0}, {10, 10}});
    host->addSubview(content);
    RKTileManager tiles(*host, 2, 2, platform::colours::green);
    ASSERT_EQ(tiles.tiles().size(), 4u);
    // Tiles are numbered row by row: two columns and two rows over 100 x 100 give 50 x 50 tiles,
    // with tile 1 to the right of tile 0 and tile 2 starting the second row.
    EXPECT_EQ(tiles.tiles()[1]->frame(), (Rect{{50, 0}, {50, 50}}));
    EXPECT_EQ(tiles.tiles()[2]->frame(), (Rect{{0, 50}, {50, 50}}));
    EXPECT_EQ(host->subviews().back(), content);
    EXPECT_EQ(host->subviews().front(), tiles.tiles().back());  // later tiles behind earlier ones
    EXPECT_DOUBLE_EQ(tiles.tiles()[0]->alpha(), 0);
    EXPECT_EQ(tiles.tiles()[0]->backgroundColour(), platform::colours::green);

    // The times follow the squared distance from the point to each tile's centre. Centres at 25
    // and 75 give 1250, 6250, 6250 and 11250, and dividing by the largest and multiplying by 9
    // gives 1, 5, 5 and 9. The farthest tile takes the full time.
    const std::vector<double> d = tiles.getDurationByDistance(9, {0, 0});
    ASSERT_EQ(d.size(), 4u);
    EXPECT_DOUBLE_EQ(d[0], 1);
    EXPECT_DOUBLE_EQ(d[1], 5);
    EXPECT_DOUBLE_EQ(d[2], 5);
    EXPECT_DOUBLE_EQ(d[3], 9);

    tiles.animateInFromPoint(1, {0, 0});
    EXPECT_NEAR(shownScale(*tiles.tiles()[3]), 0, 1e-9);
    advance(1);
    for (const auto& t : tiles.tiles()) {
        EXPECT_NEAR(shownScale(*t), 1, 1e-9);
        EXPECT_NEAR(shownAlpha(*t), 1, 1e-9);
    }
    // The wave out is measured from the opposite corner, so tile 0 is now the farthest and takes
    // the whole second. Tiles shrink to 0.1 rather than 0 on the way out, and it is the alpha that
    // hides them.
    tiles.animateOutToPoint(1, {100, 100});
    advance(1);
    EXPECT_NEAR(shownScale(*tiles.tiles()[0]), 0.1, 1e-9);
    EXPECT_NEAR(shownAlpha(*tiles.tiles()[0]), 0, 1e-9);
}

TEST_F(EffectsTest, SingleTileAtThePointTakesTheFullTime) {
    auto host = std::make_shared<ui::View>(Rect{{0, 0}, {40, 40}});
    RKTileManager tiles(*host, 1, 1, platform::colours::white);
    // The tile's centre is (20, 20), the point itself, so its distance and the largest distance
    // are both 0. The share would be 0 / 0, and the full time is expected instead of a NaN.
    const std::vector<double> d = tiles.getDurationByDistance(2, {20, 20});
    ASSERT_EQ(d.size(), 1u);
    EXPECT_DOUBLE_EQ(d[0], 2);
}

}  // namespace
}  // namespace velmora
