// With every screen, popup and control of the game registered, no scene of any storyboard
// names an unknown view type or property, or lacks an outlet or action its controller needs.
#include "game/GameRegistration.h"
#include "platform/ui/StoryboardSweep.h"
#include "shell/ShellScreenFixture.h"

namespace velmora::test {

class GameScenesTest : public ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        GameRegistration::registerAll();
    }
};

TEST_F(GameScenesTest, EveryStoryboardSceneLoadsCleanly) {
    for (const std::string& problem : platform::ui::StoryboardSweep::runGameStoryboards())
        ADD_FAILURE() << problem;
}

}  // namespace velmora::test
