// Event types 0 to 13: the intro, endorsements, scams, a startup, charity, training picks,
// the parents' gift, investment repairs and the music video with its two sequels.
#pragma once
#include <cstdint>
#include <memory>

namespace velmora {

class Event;

class EventBuilders0to13 {
public:
    static std::shared_ptr<Event> getEventIntro();
    static std::shared_ptr<Event> getEventEndorsement();
    static std::shared_ptr<Event> getEventScam1();
    static std::shared_ptr<Event> getEventScam2();
    static std::shared_ptr<Event> getEventScam2a();
    static std::shared_ptr<Event> getEventStartupCompany();
    static std::shared_ptr<Event> getEventStartupCompanyResult(int32_t invested);
    static std::shared_ptr<Event> getEventCharity();
    static std::shared_ptr<Event> getEventTrainingPick1();
    static std::shared_ptr<Event> getEventParentsGift();
    static std::shared_ptr<Event> getEventInvestRepair();
    static std::shared_ptr<Event> getEventMusicVideo();
    static std::shared_ptr<Event> getEventMusicVideoBaby();
    static std::shared_ptr<Event> getEventMusicVideoNoBaby();
};

}  // namespace velmora
