// Event types 0 to 13: the intro, endorsements, scams, a startup, charity, training picks,
// the parents' gift, investment repairs and the music video with its two sequels.
#pragma once
#include <cstdint>
#include <memory>

namespace velmora {

class Event;
class UserManager;

class EventBuilders0to13 {
public:
    static std::shared_ptr<Event> getEventIntro(UserManager& career);
    static std::shared_ptr<Event> getEventEndorsement(UserManager& career);
    static std::shared_ptr<Event> getEventScam1(UserManager& career);
    static std::shared_ptr<Event> getEventScam2(UserManager& career);
    static std::shared_ptr<Event> getEventScam2a(UserManager& career);
    static std::shared_ptr<Event> getEventStartupCompany(UserManager& career);
    static std::shared_ptr<Event> getEventStartupCompanyResult(UserManager& career, int32_t invested);
    static std::shared_ptr<Event> getEventCharity(UserManager& career);
    static std::shared_ptr<Event> getEventTrainingPick1(UserManager& career);
    static std::shared_ptr<Event> getEventParentsGift(UserManager& career);
    static std::shared_ptr<Event> getEventInvestRepair(UserManager& career);
    static std::shared_ptr<Event> getEventMusicVideo(UserManager& career);
    static std::shared_ptr<Event> getEventMusicVideoBaby(UserManager& career);
    static std::shared_ptr<Event> getEventMusicVideoNoBaby(UserManager& career);
};

}  // namespace velmora
