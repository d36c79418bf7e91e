// The weekly roll of the 39 gated chances that may raise a story event, and the hook that
// installs it into the career's weekly tick.
#pragma once
#include <cstdint>

namespace velmora {

class UserEvents;
class UserManager;

class EventScheduler {
public:
    // Installs the weekly roll into every career's event queue. Call once at start-up.
    static void registerEventsSubsystem();

    // Runs every row in order against the career; a success queues its type due now in the
    // career's queue, and the first one that queues blocks the rest of the week. Nothing
    // happens during the introductory weeks.
    static void addDynamicEvents(UserManager& career);

    // Row 24's odds: one in this many, from 156 at reputation 0 down to 26 at 99.
    static int32_t drugTestOdds(int32_t rep);

private:
    struct Snapshot;
    static void rollMoneyRows(UserManager& career, const Snapshot& s);
    static void rollLifeRows(UserManager& career, const Snapshot& s);
    static void rollTrainingRows(UserEvents& events, const Snapshot& s);
};

}  // namespace velmora
