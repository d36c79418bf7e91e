// The about screen's list of other games and the developer's sandbox table, driven by taps.
#include "ShellScreenFixture.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "shell/GameViewFactory.h"
#include "shell/screens/AboutViewController.h"
#include "shell/screens/SandboxViewController.h"

namespace velmora::test {

using namespace platform::ui;

class SmallScreensTest : public ShellScreenTest {
protected:
    template <class T>
    T& show(RKViewController::ScreenPtr screen) {
        window->setRootViewController(std::make_shared<NavigationController>(screen));
        advance(0.1);
        window->layoutNow();
        return *dynamic_cast<T*>(screen.get());
    }
};

TEST_F(SmallScreensTest, AboutListsTheOtherGamesAndATapOpensThatGamesPage) {
    auto& about = show<AboutViewController>(GameViewFactory::aboutView());
    const auto& games = platform::Settings::current().otherGames;
    auto* list = about.outlet<CollectionView>("collOtherGames");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->numberOfItems(0), static_cast<int>(games.size()));
    auto* cell = list->cellForItem({0, 1});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(labelText(cell->viewWithTag(AboutViewController::kTitleTag)), games[1].title);
    ASSERT_TRUE(TouchSimulator(*window).tap(*cell));
    platform::RunLoop::main().waitForBackground();
    ASSERT_TRUE(urlProgram.waitForCall(1));
    EXPECT_EQ(urlProgram.lastArgs().back(), games[1].storeUrl);
}

TEST_F(SmallScreensTest, SandboxShufflesItsRowsOverTwoSecondsAndSaysDone) {
    auto& sandbox = show<SandboxViewController>(GameViewFactory::sandboxView());
    EXPECT_EQ(sandbox.pairs(), SandboxViewController::getData());
    auto* table = sandbox.outlet<TableView>("table");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->numberOfRows(0), 12);
    CapturedLog log;
    sandbox.didSelectRow(*table, {0, 0});
    EXPECT_NE(sandbox.pairs(), SandboxViewController::getData());
    advance(1.9);
    EXPECT_FALSE(log.contains("Done"));
    advance(0.2);
    EXPECT_TRUE(log.contains("Done"));
    EXPECT_EQ(labelText(table->cellForRow({0, 0})->viewWithTag(102)), sandbox.pairs()[0].first);
}

}  // namespace velmora::test
