// The shell's player-driven fixture with the fight screens registered and a career started,
// plus a bout on the fight screen: two hand-made fighters (the player on the right), the
// screen alone on the navigation stack in the window, taps on its buttons and readings of
// its labels. Time is virtual; the help panels are hidden unless a test asks for them.
#pragma once
#include <memory>
#include <string>

#include "career/UserSettings.h"
#include "fight/FightTestSupport.h"
#include "fightscreens/FightScreens.h"
#include "fightscreens/FightViewController.h"
#include "foundation/GameOptions.h"
#include "platform/ui/NavigationController.h"
#include "shell/GameViewFactory.h"
#include "shell/ShellScreenFixture.h"

namespace velmora::test {

class FightScreenTest : public ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        FightScreens::registerAll();
        startCareer();
        for (const char* key : {FightViewController::kHelpFight, FightViewController::kHelpFightAuto,
                                FightViewController::kHelpFightSpecial})
            GameOptions::shownHelp(key);
    }

    UserSettings& settings() { return *host.userManager().userSettings(); }

    // The screen for the configuration, alone on a navigation stack, appeared (t = 0).
    FightViewController* showFight(std::shared_ptr<FightConfig> config) {
        config_ = std::move(config);
        auto screen = GameViewFactory::fightViewWithConfig(config_);
        screen_ = std::dynamic_pointer_cast<FightViewController>(screen);
        auto navigation = std::make_shared<platform::ui::NavigationController>();
        navigation->setViewControllers({screen}, false);
        window->setRootViewController(navigation);
        idle();
        return screen_.get();
    }
    // A bout of `rounds` rounds of `seconds` between a computer on the left and the player.
    FightViewController* showBout(int rounds = 2, int seconds = 60,
                                  std::vector<SpecialType> playerSpecials = {}) {
        return showFight(
            bout(fighter("Cpu", false), fighter("User", true, std::move(playerSpecials)), rounds, seconds));
    }

    FightViewController& screen() { return *screen_; }
    FightSession& session() { return *screen_->session(); }
    Fighter& cpu() { return *config_->fighterLeft(); }
    Fighter& user() { return *config_->fighterRight(); }
    std::string text(const std::string& outlet) { return labelText(screen_->view().viewWithOutlet(outlet)); }
    // How often the effect has played (the punch, drawn from many files, is not counted).
    size_t played(SoundEffectId id) const {
        const std::string file = SoundEffectFactory::getEffectFilename(id).value_or("");
        size_t n = 0;
        for (const auto& call : engine->callsNamed("playEffect")) n += call.file == file ? 1 : 0;
        return n;
    }

    std::shared_ptr<FightConfig> config_;
    std::shared_ptr<FightViewController> screen_;
};

}  // namespace velmora::test
