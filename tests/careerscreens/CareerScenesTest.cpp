// The career screens' scenes load with every outlet and action their controllers declare.
#include "CareerScreenFixture.h"
#include "careerscreens/FinanceViewController.h"
#include "careerscreens/GameShopViewController.h"
#include "careerscreens/InvestmentViewController.h"
#include "careerscreens/PrizeWheelViewController.h"
#include "careerscreens/ShopViewController.h"
#include "platform/ui/StoryboardSweep.h"

namespace velmora::test {

TEST_F(CareerScreenTest, TheCareerScenesHaveEveryOutletAndAction) {
    const char* const screens[] = {
        "CreateCharacterViewController", "MessagesViewController", "EventViewController",
        "EndOfYearViewController",       "FinanceViewController",  "InvestmentViewController",
        "GameShopViewController",        "ShopViewController",     "PrizeWheelViewController"};
    for (const std::string& problem : platform::ui::StoryboardSweep::runGameStoryboards())
        for (const char* screen : screens) EXPECT_EQ(problem.find(screen), std::string::npos) << problem;
    // The factory builds the real screens, not stand-ins.
    EXPECT_NE(dynamic_cast<CreateCharacterViewController*>(GameViewFactory::createCharacterView(true).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<MessagesViewController*>(GameViewFactory::messagesView().get()), nullptr);
    EXPECT_NE(dynamic_cast<EventViewController*>(GameViewFactory::eventView(nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<EndOfYearViewController*>(GameViewFactory::endOfYearView().get()), nullptr);
    EXPECT_NE(dynamic_cast<FinanceViewController*>(GameViewFactory::financeView().get()), nullptr);
    EXPECT_NE(dynamic_cast<InvestmentViewController*>(GameViewFactory::investmentView().get()), nullptr);
    EXPECT_NE(dynamic_cast<GameShopViewController*>(GameViewFactory::gameShopView().get()), nullptr);
    EXPECT_NE(dynamic_cast<ShopViewController*>(GameViewFactory::shopView(0).get()), nullptr);
    EXPECT_NE(dynamic_cast<PrizeWheelViewController*>(GameViewFactory::prizeWheelView(true, 0).get()),
              nullptr);
}

}  // namespace velmora::test
