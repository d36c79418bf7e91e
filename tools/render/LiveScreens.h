// Live screens for velmora_render: a seeded career started headlessly, and the screens the
// game builds through GameViewFactory shown on a navigation stack with that career's data.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Window.h"

namespace velmora {
class CareerHost;
}

namespace velmora::render {

// Registers the game's screens and starts the same new career every time (fixed seeds, name,
// country and face) in `host`, which every screen made from then on is handed. Call once,
// after the drawing backend is installed; the host must outlive the screens.
void startLiveCareer(CareerHost& host);

// The names --live accepts, in the order --live-all draws them.
std::vector<std::string> liveScreenNames();

// A window of the phone's size showing the named screen (popups over the title screen), with
// `seconds` of virtual time run so entry animations have finished; nullptr for an unknown name.
std::shared_ptr<platform::ui::Window> showLiveScreen(const std::string& name, double seconds);

}  // namespace velmora::render
