// Event types 30 to 39: free pills, a thank-you, hard sparring, a computer game, a drug
// test, a tax dodge and its bill, a bully at the gym, a training fight and blackmail.
#pragma once
#include <cstdint>
#include <memory>

namespace velmora {

class Event;
class UserManager;

class EventBuilders30to39 {
public:
    static std::shared_ptr<Event> getEventFreeDrugs(UserManager& career);
    static std::shared_ptr<Event> getEventThanksForPlaying(UserManager& career);
    static std::shared_ptr<Event> getEventSparAggression(UserManager& career);
    static std::shared_ptr<Event> getEventCpuGame(UserManager& career);
    static std::shared_ptr<Event> getEventDrugTest(UserManager& career);
    static std::shared_ptr<Event> getEventTaxDodge(UserManager& career);
    static std::shared_ptr<Event> getEventTaxDodgeCaught(UserManager& career, int32_t gain);
    static std::shared_ptr<Event> getEventAssholeInGym(UserManager& career);
    static std::shared_ptr<Event> getEventTrainingFight(UserManager& career);
    static std::shared_ptr<Event> getEventBlackmailMan(UserManager& career);
    static std::shared_ptr<Event> getEventBlackmailWoman(UserManager& career);
};

}  // namespace velmora
