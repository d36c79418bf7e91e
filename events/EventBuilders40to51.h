// Event types 40 to 51: training with a champion, a signed glove, a sports expo, training a
// rich amateur, fitness and boxing trainers, TV work, ageing eyes, speed surgery, extra
// training and power pills.
#pragma once
#include <memory>

namespace velmora {

class Event;

class EventBuilders40to51 {
public:
    static std::shared_ptr<Event> getEventTrainWithChamp();
    static std::shared_ptr<Event> getEventSignedGlove();
    static std::shared_ptr<Event> getEventSportExpo();
    static std::shared_ptr<Event> getEventTrainWealthy();
    static std::shared_ptr<Event> getEventFitnessTrainer();
    static std::shared_ptr<Event> getEventBoxingTrainer();
    static std::shared_ptr<Event> getEventTvAd();
    static std::shared_ptr<Event> getEventTVCommentator();
    static std::shared_ptr<Event> getEventAgingEyesight();
    static std::shared_ptr<Event> getEventSurgerySpeed();
    static std::shared_ptr<Event> getEventExtraTraining();
    static std::shared_ptr<Event> getEventPowerPills();
};

}  // namespace velmora
