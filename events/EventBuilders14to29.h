// Event types 14 to 29: injury treatment, family, sports science, a mugging, autographs,
// going bald, women's boxing, an inheritance and its payouts, a suspension appeal, money in
// a locker, buying and selling medals, and a rival on drugs.
#pragma once
#include <cstdint>
#include <memory>

namespace velmora {

class Event;

class EventBuilders14to29 {
public:
    static std::shared_ptr<Event> getEventInjuredTreatment();
    static std::shared_ptr<Event> getEventFamiltyHelp();
    static std::shared_ptr<Event> getEventSportsScience();
    static std::shared_ptr<Event> getEventGetMugged();
    static std::shared_ptr<Event> getEventAutographs();
    static std::shared_ptr<Event> getEventGoingBald();
    static std::shared_ptr<Event> getEventWomensBoxing();
    static std::shared_ptr<Event> getEventInheritance();
    static std::shared_ptr<Event> getEventInheritanceBoxing();
    static std::shared_ptr<Event> getEventInheritanceMartialArts();
    static std::shared_ptr<Event> getEventAppealSuspend();
    static std::shared_ptr<Event> getEventLockerMoneySteal();
    static std::shared_ptr<Event> getEventSellMedalMoney();
    static std::shared_ptr<Event> getEventSellMedalShards();
    static std::shared_ptr<Event> getEventBuyMedal();
    static std::shared_ptr<Event> getEventRivalTakingDrugs();

    // The price of one medal in a boxing class.
    static int32_t getMedalPrice(uint64_t boxingClass);

    // The surnames of the two doctors the injury treatment may name.
    static constexpr const char* kMaleDoctorSurname = "Okafor";
    static constexpr const char* kFemaleDoctorSurname = "Lindqvist";
};

}  // namespace velmora
