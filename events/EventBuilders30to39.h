// Event types 30 to 39: free pills, a thank-you, hard sparring, a computer game, a drug
// test, a tax dodge and its bill, a bully at the gym, a training fight and blackmail.
#pragma once
#include <cstdint>
#include <memory>

namespace velmora {

class Event;

class EventBuilders30to39 {
public:
    static std::shared_ptr<Event> getEventFreeDrugs();
    static std::shared_ptr<Event> getEventThanksForPlaying();
    static std::shared_ptr<Event> getEventSparAggression();
    static std::shared_ptr<Event> getEventCpuGame();
    static std::shared_ptr<Event> getEventDrugTest();
    static std::shared_ptr<Event> getEventTaxDodge();
    static std::shared_ptr<Event> getEventTaxDodgeCaught(int32_t gain);
    static std::shared_ptr<Event> getEventAssholeInGym();
    static std::shared_ptr<Event> getEventTrainingFight();
    static std::shared_ptr<Event> getEventBlackmailMan();
    static std::shared_ptr<Event> getEventBlackmailWoman();
};

}  // namespace velmora
