// Registers the career screens (new-career form, inbox, event screen, season review; training,
// abilities with the batch promotion popup, specials; staff, staff market, statistics,
// achievements, lifestyle; finance, investments, shop hub, item shop, reward wheel) with
// the screen registry. Call it after ShellScreens::registerAll at start-up; calling it again
// does no harm.
#pragma once

namespace velmora {

class CareerScreens {
public:
    static void registerAll();
};

}  // namespace velmora
