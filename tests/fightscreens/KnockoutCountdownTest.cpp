// The knockdown count: its numbers, voices and completion in virtual time, the clamp of its
// length, and a count cut short.
#include <gtest/gtest.h>

#include "fightscreens/KnockoutCountdown.h"
#include "platform/ui/Layer.h"
#include "shell/ShellScreenFixture.h"

namespace velmora::test {
namespace {

class KnockoutCountdownTest : public ShellScreenTest {
protected:
    std::shared_ptr<platform::ui::View> face =
        std::make_shared<platform::ui::View>(platform::Rect{{0, 0}, {120, 120}});
    int completions = 0;

    std::shared_ptr<KnockoutCountdown> count(int n, double d) {
        auto countdown = KnockoutCountdown::initWithView(*face);
        countdown->doCountdownToCount(n, d, [this] { ++completions; });
        return countdown;
    }
    size_t voices() const { return engine->count("playEffect"); }
};

struct Timing {
    int n;
    double d;
    double end;
};

TEST_F(KnockoutCountdownTest, NumbersVoicesAndTheCompletionAtNTimesDPlusTheLastAnimation) {
    for (const Timing t : {Timing{10, 1.0, 10.8}, Timing{5, 0.4, 2.8}, Timing{8, 0.8, 7.2}}) {
        SCOPED_TRACE(t.n);
        completions = 0;
        engine->clearCalls();
        auto countdown = count(t.n, t.d);
        EXPECT_EQ(face->subviews().size(), 1u);
        advance(t.d - 0.001);
        EXPECT_EQ(countdown->currentCount(), 0);
        advance(0.002);
        EXPECT_EQ(countdown->currentCount(), 1);
        EXPECT_FALSE(countdown->imageView().isHidden());
        advance(t.end - t.d - 0.002);
        EXPECT_EQ(countdown->currentCount(), t.n);
        EXPECT_EQ(completions, 0);
        advance(0.002);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(face->subviews().empty());
        EXPECT_EQ(voices(), static_cast<size_t>(t.n));
        advance(5);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(voices(), static_cast<size_t>(t.n));
    }
}

TEST_F(KnockoutCountdownTest, TheVoiceOfEachNumber) {
    EXPECT_EQ(KnockoutCountdown::getAudioForCount(1), SoundEffect::Count1);
    EXPECT_EQ(KnockoutCountdown::getAudioForCount(9), SoundEffect::Count9);
    EXPECT_EQ(KnockoutCountdown::getAudioForCount(10), SoundEffect::BellEnd);
    for (int outside : {0, -1, 11})
        EXPECT_EQ(KnockoutCountdown::getAudioForCount(outside), SoundEffect::Error);
}

TEST_F(KnockoutCountdownTest, ALengthOffTheListIsKeptToOneToTenAndStillEnds) {
    struct Case {
        int asked;
        int shown;
    };
    for (const Case c : {Case{0, 1}, Case{-4, 1}, Case{14, 10}}) {
        SCOPED_TRACE(c.asked);
        completions = 0;
        auto countdown = count(c.asked, 0.4);
        advance(0.4 * c.shown + 0.81);
        EXPECT_EQ(countdown->currentCount(), c.shown);
        EXPECT_EQ(completions, 1);
        advance(10);
        EXPECT_EQ(countdown->currentCount(), c.shown);
    }
}

TEST_F(KnockoutCountdownTest, ACountCutShortCompletesOnceAndSaysNoMore) {
    auto cancelled = count(10, 1.0);
    advance(3.5);
    cancelled->cancel();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(face->subviews().empty());
    const size_t said = voices();
    cancelled->cancel();
    advance(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(voices(), said);

    // The last number's animation removed by someone else still ends the count, once.
    completions = 0;
    auto cut = count(2, 1.0);
    advance(2.3);
    cut->imageView().layer().removeAllAnimations();
    idle();
    EXPECT_EQ(completions, 1);
    advance(5);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace velmora::test
