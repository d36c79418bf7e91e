// With every screen, popup and control of the game registered, no scene of any storyboard
// names an unknown view type or property, or lacks an outlet or action its controller needs,
// and every screen the factory builds or a header tab opens is that screen's own class.
#include <typeinfo>

#include "game/GameRegistration.h"
#include "platform/ui/ControllerRegistry.h"
#include "platform/ui/StoryboardSweep.h"
#include "shell/FactoryBuilders.h"
#include "shell/RKHeaderViewController.h"
#include "shell/ShellScreenFixture.h"

namespace velmora::test {

class GameScenesTest : public ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        GameRegistration::registerAll();
    }
    // Neither the plain controller a scene of an unregistered class loads as, nor a bare base
    // screen or a test double registered under the name.
    static void expectOwnClass(const platform::ui::ViewController& screen) {
        EXPECT_FALSE(screen.isStandIn());
        EXPECT_FALSE(isScreenDouble(screen));
        EXPECT_NE(typeid(screen), typeid(RKViewController));
        EXPECT_NE(typeid(screen), typeid(RKHeaderViewController));
    }
};

TEST_F(GameScenesTest, EveryStoryboardSceneLoadsCleanly) {
    for (const std::string& problem : platform::ui::StoryboardSweep::runGameStoryboards())
        ADD_FAILURE() << problem;
}

TEST_F(GameScenesTest, EveryScreenTheFactoryAndTheTabsNameIsARealScreen) {
    for (const FactoryBuilder& builder : factoryBuilders()) {
        SCOPED_TRACE(builder.className);
        EXPECT_TRUE(platform::ui::ControllerRegistry::has(builder.className));
        const auto screen = builder.build();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->className(), builder.className);
        expectOwnClass(*screen);
    }
    const auto& tabs = RKHeaderViewController::tabClasses();
    for (size_t i = 0; i < tabs.size(); ++i) {
        SCOPED_TRACE(tabs[i]);
        const auto hub = RKHeaderViewController::getVCFromCtrlTag(RKHeaderViewController::kFirstTabTag +
                                                                  static_cast<int>(i));
        ASSERT_TRUE(hub);
        EXPECT_EQ(hub->className(), tabs[i]);
        expectOwnClass(*hub);
        EXPECT_NE(dynamic_cast<RKHeaderViewController*>(hub.get()), nullptr);
    }
}

}  // namespace velmora::test
