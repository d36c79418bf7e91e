// The screens behind the inbox's response buttons.
#include "careerscreens/CareerScreenRouter.h"

#include "fight/ProFightConfig.h"
#include "shell/GameViewFactory.h"

namespace velmora {

// Maps the requested screen to one GameViewFactory call; of the request only the screen value and,
// for the item shop, shopScroll are read, and the career matters only for a new pro fight.
std::shared_ptr<platform::ui::ViewController> CareerScreenRouter::screenFor(const ScreenRequest& request,
                                                                            UserManager& career) {
    switch (request.screen) {
        case CareerScreen::Investments:
            return GameViewFactory::investmentView();
        case CareerScreen::Achievements:
            return GameViewFactory::achievementView();
        case CareerScreen::Lifestyle:
            return GameViewFactory::lifestyleView();
        case CareerScreen::Shop:
            return GameViewFactory::shopView(request.shopScroll);
        case CareerScreen::Staff:
            return GameViewFactory::staffView();
        case CareerScreen::GameShop:
            return GameViewFactory::gameShopView();
        case CareerScreen::Abilities:
            return GameViewFactory::abilityView();
        case CareerScreen::NewProFight:
            // The opponent choice gets a fight setup made for this request from the asking career.
            return GameViewFactory::opponentView(std::make_shared<ProFightConfig>(career));
        case CareerScreen::Training:
            return GameViewFactory::trainingView();
    }
    // Reached when the value matches no case above, so callers must be ready for null.
    return nullptr;
}

}  // namespace velmora
