// Turns the screen an inbox message asks for into the screen itself, built by the screen
// factory: the hubs, the item shop at its section, and a new pro fight's opponent choice.
#pragma once
#include <memory>

#include "career/UserMessages.h"
#include "platform/ui/ViewController.h"

namespace velmora {

class UserManager;

class CareerScreenRouter {
public:
    // `career` is the career of the inbox that asks: a new pro fight is one of its fights.
    static std::shared_ptr<platform::ui::ViewController> screenFor(const ScreenRequest& request,
                                                                   UserManager& career);
};

}  // namespace velmora
