// Registration of the career screens.
#include "careerscreens/CareerScreens.h"

#include "careerscreens/AbilityViewController.h"
#include "careerscreens/BatchPromotePopupViewController.h"
#include "careerscreens/CreateCharacterViewController.h"
#include "careerscreens/EndOfYearViewController.h"
#include "careerscreens/EventViewController.h"
#include "careerscreens/MessagesViewController.h"
#include "careerscreens/SpecialViewController.h"
#include "careerscreens/TrainingViewController.h"
#include "platform/ui/ControllerRegistry.h"
#include "shell/controls/ShellControls.h"

namespace velmora {

void CareerScreens::registerAll() {
    ShellControls::registerAll();
    RKViewController::registerScreenClass<CreateCharacterViewController>("CreateCharacterViewController",
                                                                         "RKViewController");
    RKViewController::registerScreenClass<MessagesViewController>("MessagesViewController", "RKHeaderViewController");
    RKViewController::registerScreenClass<EventViewController>("EventViewController", "RKViewController");
    RKViewController::registerScreenClass<EndOfYearViewController>("EndOfYearViewController", "RKViewController");
    // Training, abilities, batch promotion and specials.
    RKViewController::registerScreenClass<TrainingViewController>("TrainingViewController", "RKViewController");
    RKViewController::registerScreenClass<AbilityViewController>("AbilityViewController", "RKHeaderViewController");
    platform::ui::ControllerRegistry::add<BatchPromotePopupViewController>("BatchPromotePopupViewController");
    RKViewController::registerScreenClass<SpecialViewController>("SpecialViewController", "RKViewController");
}

}  // namespace velmora
