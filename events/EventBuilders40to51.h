// Event types 40 to 51: training with a champion, a signed glove, a sports expo, training a
// rich amateur, fitness and boxing trainers, TV work, ageing eyes, speed surgery, extra
// training and power pills.
#pragma once
#include <memory>

namespace velmora {

class Event;
class UserManager;

class EventBuilders40to51 {
public:
    static std::shared_ptr<Event> getEventTrainWithChamp(UserManager& career);
    static std::shared_ptr<Event> getEventSignedGlove(UserManager& career);
    static std::shared_ptr<Event> getEventSportExpo(UserManager& career);
    static std::shared_ptr<Event> getEventTrainWealthy(UserManager& career);
    static std::shared_ptr<Event> getEventFitnessTrainer(UserManager& career);
    static std::shared_ptr<Event> getEventBoxingTrainer(UserManager& career);
    static std::shared_ptr<Event> getEventTvAd(UserManager& career);
    static std::shared_ptr<Event> getEventTVCommentator(UserManager& career);
    static std::shared_ptr<Event> getEventAgingEyesight(UserManager& career);
    static std::shared_ptr<Event> getEventSurgerySpeed(UserManager& career);
    static std::shared_ptr<Event> getEventExtraTraining(UserManager& career);
    static std::shared_ptr<Event> getEventPowerPills(UserManager& career);
};

}  // namespace velmora
