// The career screens' scenes load with every outlet and action their controllers declare.
#include "CareerScreenFixture.h"
#include "careerscreens/AbilityViewController.h"
#include "careerscreens/AchievementViewController.h"
#include "careerscreens/BatchPromotePopupViewController.h"
#include "careerscreens/FinanceViewController.h"
#include "careerscreens/GameShopViewController.h"
#include "careerscreens/InvestmentViewController.h"
#include "careerscreens/LifestyleViewController.h"
#include "careerscreens/PrizeWheelViewController.h"
#include "careerscreens/ShopViewController.h"
#include "careerscreens/SpecialViewController.h"
#include "careerscreens/StaffSearchViewController.h"
#include "careerscreens/StaffViewController.h"
#include "careerscreens/StatsViewController.h"
#include "careerscreens/TrainingViewController.h"
#include "platform/ui/StoryboardSweep.h"

namespace velmora::test {

// Two independent checks cover the career screens. The first runs the storyboard sweep over the
// game's scenes and fails on a problem that names one of the listed screens. The second asks
// GameViewFactory for a screen of each listed class and tests its dynamic type, which relies on
// the registration done in the fixture's SetUp. A screen added to the career set needs both a name
// in the list and a factory check.
TEST_F(CareerScreenTest, TheCareerScenesHaveEveryOutletAndAction) {
    // These names are matched as text against the sweep's messages, so a misspelt or renamed entry
    // would match nothing and pass silently.
    const char* const screens[] = {
        "CreateCharacterViewController",   "MessagesViewController", "EventViewController",
        "EndOfYearViewController",         "TrainingViewController", "AbilityViewController",
        "BatchPromotePopupViewController", "SpecialViewController",  "StatsViewController",
        "AchievementViewController",       "StaffViewController",    "StaffSearchViewController",
        "LifestyleViewController",         "FinanceViewController",  "InvestmentViewController",
        "GameShopViewController",          "ShopViewController",     "PrizeWheelViewController"};
    // The slash and colour-free colon around the name make it match whole. Without the slash,
    // "ShopViewController:" would also be found in a message about "/GameShopViewController:".
    // Problems in scenes outside the list do not fail this test.
    for (const std::string& problem : platform::ui::StoryboardSweep::runGameStoryboards())
        for (const char* screen : screens)
            EXPECT_EQ(problem.find(std::string("/").append(screen).append(":")), std::string::npos)
                << problem;
    // The factory builds each career screen as its own class.
    EXPECT_NE(dynamic_cast<CreateCharacterViewController*>(GameViewFactory::createCharacterView(true).get()),
              nullptr);
    // dynamic_cast gives null both for a null screen and for a screen of another class, so one
    // check covers both. The temporary shared_ptr lives until the end of the statement, long
    // enough for the raw pointer to be compared.
    EXPECT_NE(dynamic_cast<MessagesViewController*>(GameViewFactory::messagesView().get()), nullptr);
    // A null event is enough here, because the check looks at the class of the screen and not at
    // what it shows.
    EXPECT_NE(dynamic_cast<EventViewController*>(GameViewFactory::eventView(nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<EndOfYearViewController*>(GameViewFactory::endOfYearView().get()), nullptr);
    EXPECT_NE(dynamic_cast<TrainingViewController*>(GameViewFactory::trainingView().get()), nullptr);
    EXPECT_NE(dynamic_cast<AbilityViewController*>(GameViewFactory::abilityView().get()), nullptr);
    EXPECT_NE(dynamic_cast<BatchPromotePopupViewController*>(
                  GameViewFactory::popupBatchPromoteWithAbilityKey("ABILITY_EVADE", {}, {}).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<SpecialViewController*>(GameViewFactory::specialView(nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<StatsViewController*>(GameViewFactory::statsView().get()), nullptr);
    EXPECT_NE(dynamic_cast<AchievementViewController*>(GameViewFactory::achievementView().get()), nullptr);
    EXPECT_NE(dynamic_cast<StaffViewController*>(GameViewFactory::staffView().get()), nullptr);
    EXPECT_NE(dynamic_cast<StaffSearchViewController*>(GameViewFactory::staffSearchView().get()), nullptr);
    EXPECT_NE(dynamic_cast<LifestyleViewController*>(GameViewFactory::lifestyleView().get()), nullptr);
    EXPECT_NE(dynamic_cast<FinanceViewController*>(GameViewFactory::financeView().get()), nullptr);
    EXPECT_NE(dynamic_cast<InvestmentViewController*>(GameViewFactory::investmentView().get()), nullptr);
    EXPECT_NE(dynamic_cast<GameShopViewController*>(GameViewFactory::gameShopView().get()), nullptr);
    EXPECT_NE(dynamic_cast<ShopViewController*>(GameViewFactory::shopView(0).get()), nullptr);
    EXPECT_NE(dynamic_cast<PrizeWheelViewController*>(GameViewFactory::prizeWheelView(true, 0).get()),
              nullptr);
}

}  // namespace velmora::test
