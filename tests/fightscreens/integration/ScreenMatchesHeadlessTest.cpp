// A bout on the fight screen is the bout the loop would fight without a screen: the frames
// the screen's display link delivered to the running bout, and the player's presses between
// them, are recorded and replayed into a screen-free session (a recording delegate that ends
// round pictures, counts and fades by itself) started from the same seed and the same two
// fighters. Both must end alike, punch for punch.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "fight/DisplayLinkFrameDriver.h"
#include "fight/RecordingFightDelegate.h"
#include "fightscreens/FightScreenFixture.h"
#include "shell/displaylink/RKDisplayLink.h"

namespace velmora::test {
namespace {

// What reached the running bout: each frame, and the presses made before it.
struct BoutTape {
    std::vector<double> frames;
    std::map<size_t, std::vector<PunchType>> pressesBefore;
};

class TapingTarget : public DisplayLinkProtocol {
public:
    explicit TapingTarget(std::shared_ptr<BoutTape> tape) : tape_(std::move(tape)) {}
    void refresh(double seconds) override {
        auto target = target_.lock();
        if (!target) return;
        if (auto* bout = dynamic_cast<FightSession*>(target.get()); bout && bout->isRunning())
            tape_->frames.push_back(seconds);
        target->refresh(seconds);
    }
    std::weak_ptr<DisplayLinkProtocol> target_;

private:
    std::shared_ptr<BoutTape> tape_;
};

// The screen's own display-link driver, with the tape between it and the bout.
class TapingDriver : public FrameDriver {
public:
    explicit TapingDriver(std::shared_ptr<BoutTape> tape)
        : target_(std::make_shared<TapingTarget>(std::move(tape))) {}
    void start(std::weak_ptr<DisplayLinkProtocol> target) override {
        target_->target_ = std::move(target);
        inner_.start(target_);
    }
    void stop() override { inner_.stop(); }
    bool isRunning() const override { return inner_.isRunning(); }

private:
    DisplayLinkFrameDriver inner_{RKDisplayLink::factory()};
    std::shared_ptr<TapingTarget> target_;
};

// A driver that never ticks: the replay feeds the frames itself.
class StillDriver : public FrameDriver {
public:
    void start(std::weak_ptr<DisplayLinkProtocol>) override { running_ = true; }
    void stop() override { running_ = false; }
    bool isRunning() const override { return running_; }

private:
    bool running_ = false;
};

struct Ending {
    bool userWon = false, draw = false;
    int32_t rounds = 0;
    float leftHealth = 0, rightHealth = 0;
    std::vector<int32_t> thrown;  // per fighter and punch

    bool operator==(const Ending&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Ending& e) {
    out << "won " << e.userWon << " draw " << e.draw << " rounds " << e.rounds << " health " << e.leftHealth
        << "/" << e.rightHealth << " thrown";
    for (int32_t n : e.thrown) out << " " << n;
    return out;
}

Ending endingOf(const FightStats& stats, const FightConfig& config, int32_t rounds) {
    Ending e;
    e.rounds = rounds;
    e.leftHealth = config.fighterLeft()->defense().currentDamage();
    e.rightHealth = config.fighterRight()->defense().currentDamage();
    for (const Fighter* f : {config.fighterLeft().get(), config.fighterRight().get()})
        for (auto get :
             {&FightStats::getFightJabStats, &FightStats::getFightCrossStats, &FightStats::getFightHookStats,
              &FightStats::getFightUppercutStats, &FightStats::getFightHaymakerStats})
            e.thrown.push_back((stats.*get)(*f).getTotalThrown());
    return e;
}

class ScreenMatchesHeadlessTest : public FightScreenTest {
protected:
    static constexpr uint64_t kSeed = 77;

    // The two fighters of every run: the player on the right, the computer with a chance.
    static std::shared_ptr<TestFightConfig> freshBout() {
        auto cpu = profile("Cpu", false);
        cpu.maxHealth = 300;
        auto user = profile("User", true);
        user.maxHealth = 300;
        return bout(std::make_shared<Fighter>(cpu), std::make_shared<Fighter>(user), 3, 40);
    }
};

TEST_F(ScreenMatchesHeadlessTest, TheSameSeedFramesAndPressesGiveTheSameBout) {
    settings().setFightSpeed(4);
    auto tape = std::make_shared<BoutTape>();
    platform::RandomSource::game().seed(kSeed);
    auto config = freshBout();
    config_ = config;
    auto screen =
        std::dynamic_pointer_cast<FightViewController>(GameViewFactory::fightViewWithConfig(config));
    screen->setFrameDriverFactory([tape] { return std::make_shared<TapingDriver>(tape); });
    screen_ = screen;
    auto navigation = std::make_shared<platform::ui::NavigationController>();
    navigation->setViewControllers({screen}, false);
    window->setRootViewController(navigation);
    idle();
    const auto stats = screen->session()->sharedFightStats();
    // The player presses a punch button every quarter second, round the five in turn.
    int next = 0;
    for (double t = 0; t < 120 && topClass() == "FightViewController"; t += 0.25) {
        if (screen->session() && screen->session()->isRunning()) {
            const auto punch = static_cast<PunchType>(next++ % kPunchTypeCount);
            tape->pressesBefore[tape->frames.size()].push_back(punch);
            screen->punchPressed(FightSide::Right, punch);
        }
        advance(0.25);
    }
    ASSERT_NE(topClass(), "FightViewController");
    ASSERT_GT(tape->frames.size(), 100u);
    const Ending onScreen = endingOf(*stats, *config, static_cast<int32_t>(stats->roundStats().size()));
    const bool screenUserWon = config->didUserWin();

    // The replay, without a screen.
    platform::RandomSource::game().seed(kSeed);
    auto replayConfig = freshBout();
    auto delegate = std::make_shared<RecordingFightDelegate>();
    auto bout = FightSession::create(replayConfig, delegate);
    bout->setSettings(FightSettings::fixed(4, false));
    bout->setFrameDriver(std::make_shared<StillDriver>());
    bout->initFight();
    bout->startFight();
    for (size_t k = 0; k < tape->frames.size(); ++k) {
        for (double waited = 0; !bout->isRunning() && waited < 30; waited += 0.01) advance(0.01);
        ASSERT_TRUE(bout->isRunning()) << "frame " << k;
        if (auto it = tape->pressesBefore.find(k); it != tape->pressesBefore.end())
            for (PunchType punch : it->second)
                bout->handlePunchPress(*replayConfig->fighterRight(), *replayConfig->fighterLeft(),
                                       replayConfig->fighterRight()->punch(punch));
        bout->refresh(tape->frames[k]);
    }
    for (double waited = 0; !delegate->ended() && waited < 30; waited += 0.1) advance(0.1);
    ASSERT_TRUE(delegate->ended());
    const Ending headless = endingOf(*bout->fightStats(), *replayConfig,
                                     static_cast<int32_t>(bout->fightStats()->roundStats().size()));
    EXPECT_EQ(onScreen, headless);
    EXPECT_EQ(screenUserWon, replayConfig->didUserWin());
    EXPECT_EQ(delegate->scorecardShown(), onScreen.rounds == 3 && topClass() == "ScorecardViewController");
}

}  // namespace
}  // namespace velmora::test
