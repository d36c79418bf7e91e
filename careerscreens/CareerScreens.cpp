// Registration of the career screens.
#include "careerscreens/CareerScreens.h"

#include "careerscreens/CreateCharacterViewController.h"
#include "careerscreens/EndOfYearViewController.h"
#include "careerscreens/EventViewController.h"
#include "careerscreens/FinanceViewController.h"
#include "careerscreens/GameShopViewController.h"
#include "careerscreens/InvestmentViewController.h"
#include "careerscreens/MessagesViewController.h"
#include "careerscreens/PrizeWheelViewController.h"
#include "careerscreens/ShopViewController.h"
#include "shell/controls/ShellControls.h"

namespace velmora {

void CareerScreens::registerAll() {
    ShellControls::registerAll();
    RKViewController::registerScreenClass<CreateCharacterViewController>("CreateCharacterViewController",
                                                                         "RKViewController");
    RKViewController::registerScreenClass<MessagesViewController>("MessagesViewController",
                                                                  "RKHeaderViewController");
    RKViewController::registerScreenClass<EventViewController>("EventViewController", "RKViewController");
    RKViewController::registerScreenClass<EndOfYearViewController>("EndOfYearViewController",
                                                                   "RKViewController");
    // Money screens: finance, investments, the shop hub, the item shop and the reward wheel.
    RKViewController::registerScreenClass<FinanceViewController>("FinanceViewController",
                                                                 "RKHeaderViewController");
    RKViewController::registerScreenClass<InvestmentViewController>("InvestmentViewController",
                                                                    "RKHeaderViewController");
    RKViewController::registerScreenClass<GameShopViewController>("GameShopViewController",
                                                                  "RKHeaderViewController");
    RKViewController::registerScreenClass<ShopViewController>("ShopViewController", "RKViewController");
    RKViewController::registerScreenClass<PrizeWheelViewController>("PrizeWheelViewController",
                                                                    "RKViewController");
}

}  // namespace velmora
