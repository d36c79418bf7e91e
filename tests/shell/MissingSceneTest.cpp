// A scene that went missing after the start (the start-up check vouches for the bundle as it
// was then) is never used as if it were there: the player is told in a dialog and stays on a
// working screen; without even the dialog's scene it is logged.
#include "ShellScreenFixture.h"
#include "shell/GameViewFactory.h"
#include "shell/controls/RKButton.h"
#include "shell/popups/GenericInfoViewController.h"

namespace velmora::test {

using platform::ui::Storyboard;

// How far the player goes before meeting the missing scene.
enum class Road { Launch, TitleAbout, IntroStart, HeaderTab };

struct MissingSceneCase {
    const char* what;
    std::vector<std::pair<std::string, std::vector<std::string>>> removed;  // storyboard, scenes
    Road road;
    std::vector<std::string> stack;  // where the player is left
    bool dialog;                     // told on screen (else only logged)
};

void PrintTo(const MissingSceneCase& c, std::ostream* out) {
    *out << c.what;
}

class MissingSceneTest : public ShellScreenTest, public ::testing::WithParamInterface<MissingSceneCase> {
protected:
    void play(Road road) {
        launch();
        switch (road) {
            case Road::Launch:
                return;
            case Road::TitleAbout:
                ASSERT_TRUE(tapOutlet("btnAbout"));
                advance(1.0);
                return;
            case Road::IntroStart:
                ASSERT_TRUE(tapOutlet("btnNewGame"));
                advance(0.8);
                ASSERT_TRUE(tapOutlet("btnNext"));
                advance(0.4);
                return;
            case Road::HeaderTab:
                startCareer();
                dynamic_cast<RKViewController*>(top())->vcShow(GameViewFactory::messagesView());
                advance(0.3);
                ASSERT_TRUE(tapTag(15002));
                advance(0.4);
                return;
        }
    }
    std::string dialogText() const {
        auto* dialog = dynamic_cast<GenericInfoViewController*>(popup());
        return dialog ? dialog->message() : std::string();
    }
};

TEST_P(MissingSceneTest, AMissingSceneIsToldAndTheScreenBelowStays) {
    const MissingSceneCase& c = GetParam();
    for (const auto& [storyboard, scenes] : c.removed) installStoryboardWithout(storyboard, scenes);
    CapturedLog log;
    play(c.road);
    EXPECT_EQ(stackClasses(), c.stack);
    if (c.dialog) {
        EXPECT_NE(dialogText().find("could not be opened"), std::string::npos) << dialogText();
        EXPECT_NE(dialogText().find(platform::Paths::resources().string()), std::string::npos);
    } else {
        EXPECT_EQ(popup(), nullptr);
        EXPECT_TRUE(log.contains("A screen could not be opened"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, MissingSceneTest,
    ::testing::Values(
        MissingSceneCase{"TitleAfterTheLoadingScreen",
                         {{"Main", {"MainMenuViewController"}}},
                         Road::Launch,
                         {"LoadViewController"},
                         true},
        MissingSceneCase{"TitleAndTheDialog",
                         {{"Main", {"MainMenuViewController"}}, {"Popups", {"GenericInfoViewController"}}},
                         Road::Launch,
                         {"LoadViewController"},
                         false},
        MissingSceneCase{"AboutFromTheTitle",
                         {{"Main", {"AboutViewController"}}},
                         Road::TitleAbout,
                         {"LoadViewController", "MainMenuViewController"},
                         true},
        MissingSceneCase{"TheIntrosPleaseWaitPopup",
                         {{"Popups", {"ProgressViewController"}}},
                         Road::IntroStart,
                         {"LoadViewController", "MainMenuViewController", "IntroViewController"},
                         true},
        MissingSceneCase{"AHubBehindAHeaderTab",
                         {{"Game1", {"FinanceViewController"}}},
                         Road::HeaderTab,
                         {"LoadViewController", "MainMenuViewController", "MessagesViewController"},
                         true}),
    [](const ::testing::TestParamInfo<MissingSceneCase>& info) { return std::string(info.param.what); });

class MissingSceneTitleTest : public ShellScreenTest {};

// The title's buttons went away for the screen that could not be built; they come back so
// the player can choose again.
TEST_F(MissingSceneTitleTest, TheTitleComesBackWhenTheScreenItLeftForIsMissing) {
    installStoryboardWithout("Main", {"AboutViewController"});
    launch();
    auto* newGame = dynamic_cast<RKButton*>(top()->outlet("btnNewGame"));
    ASSERT_NE(newGame, nullptr);
    ASSERT_TRUE(tapOutlet("btnAbout"));
    advance(2.0);
    EXPECT_EQ(topClass(), "MainMenuViewController");
    EXPECT_EQ(newGame->alpha(), 1.0);
}

}  // namespace velmora::test
