// Event types 14 to 29: injury treatment, family, sports science, a mugging, autographs,
// going bald, women's boxing, an inheritance and its payouts, a suspension appeal, money in
// a locker, buying and selling medals, and a rival on drugs.
#pragma once
#include <cstdint>
#include <memory>

namespace velmora {

class Event;
class UserManager;

class EventBuilders14to29 {
public:
    static std::shared_ptr<Event> getEventInjuredTreatment(UserManager& career);
    static std::shared_ptr<Event> getEventFamiltyHelp(UserManager& career);
    static std::shared_ptr<Event> getEventSportsScience(UserManager& career);
    static std::shared_ptr<Event> getEventGetMugged(UserManager& career);
    static std::shared_ptr<Event> getEventAutographs(UserManager& career);
    static std::shared_ptr<Event> getEventGoingBald(UserManager& career);
    static std::shared_ptr<Event> getEventWomensBoxing(UserManager& career);
    static std::shared_ptr<Event> getEventInheritance(UserManager& career);
    static std::shared_ptr<Event> getEventInheritanceBoxing(UserManager& career);
    static std::shared_ptr<Event> getEventInheritanceMartialArts(UserManager& career);
    static std::shared_ptr<Event> getEventAppealSuspend(UserManager& career);
    static std::shared_ptr<Event> getEventLockerMoneySteal(UserManager& career);
    static std::shared_ptr<Event> getEventSellMedalMoney(UserManager& career);
    static std::shared_ptr<Event> getEventSellMedalShards(UserManager& career);
    static std::shared_ptr<Event> getEventBuyMedal(UserManager& career);
    static std::shared_ptr<Event> getEventRivalTakingDrugs(UserManager& career);

    // The price of one medal in a boxing class.
    static int32_t getMedalPrice(uint64_t boxingClass);

    // The surnames of the two doctors the injury treatment may name.
    static constexpr const char* kMaleDoctorSurname = "Okafor";
    static constexpr const char* kFemaleDoctorSurname = "Lindqvist";
};

}  // namespace velmora
