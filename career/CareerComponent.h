// What the career root relies on of each of the twelve saved career components: the five
// things that happen to a career, fanned out by UserManager in fixed orders, plus archiving.
#pragma once
#include "career/CareerMember.h"
#include "platform/archive/Archivable.h"

namespace velmora {

class CareerComponent : public platform::Archivable, public CareerMember {
public:
    // Reset to the start of a new career. (The player's boxer has its own form taking the
    // player's details; its plain newGame() is not used by the root.)
    virtual void newGame() = 0;
    // One game week has passed.
    virtual void weeklyProcessing() = 0;
    // The year has ended; called before the first week of the next year.
    virtual void newSeason() = 0;
    // Writes the component's state to the log.
    virtual void debug() const = 0;
};

}  // namespace velmora
