// The weekly roll of the 39 gated chances that may raise a story event, and the hook that
// installs it into the career's weekly tick.
#pragma once
#include <cstdint>

namespace velmora {

class UserEvents;

class EventScheduler {
public:
    // Installs the weekly roll into every career's event queue. Call once at start-up.
    static void registerEventsSubsystem();

    // Runs every row in order; a success queues its type due now, and the first one that
    // queues blocks the rest of the week. Nothing happens during the introductory weeks.
    static void addDynamicEvents(UserEvents& events);

    // Row 24's odds: one in this many, from 156 at reputation 0 down to 26 at 99.
    static int32_t drugTestOdds(int32_t rep);

private:
    struct Snapshot;
    static void rollMoneyRows(UserEvents& events, const Snapshot& s);
    static void rollLifeRows(UserEvents& events, const Snapshot& s);
    static void rollTrainingRows(UserEvents& events, const Snapshot& s);
};

}  // namespace velmora
