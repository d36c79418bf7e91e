// Registration of the career screens.
#include "careerscreens/CareerScreens.h"

#include "careerscreens/CreateCharacterViewController.h"
#include "careerscreens/EndOfYearViewController.h"
#include "careerscreens/EventViewController.h"
#include "careerscreens/MessagesViewController.h"
#include "shell/controls/ShellControls.h"

namespace velmora {

void CareerScreens::registerAll() {
    ShellControls::registerAll();
    RKViewController::registerScreenClass<CreateCharacterViewController>("CreateCharacterViewController",
                                                                         "RKViewController");
    RKViewController::registerScreenClass<MessagesViewController>("MessagesViewController", "RKHeaderViewController");
    RKViewController::registerScreenClass<EventViewController>("EventViewController", "RKViewController");
    RKViewController::registerScreenClass<EndOfYearViewController>("EndOfYearViewController", "RKViewController");
}

}  // namespace velmora
