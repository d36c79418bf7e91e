// A seeded career for the events tests: its own career host in a temporary documents
// folder, the weekly roll installed, and small helpers to set the career up and read it back.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "career/AbilityLevel.h"
#include "career/AvatarBuilder.h"
#include "career/BoxingAbilities.h"
#include "career/CareerHost.h"
#include "career/DataManager.h"
#include "career/GameFactory.h"
#include "career/NameBuilder.h"
#include "career/UserBoxer.h"
#include "career/UserEvents.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserSeason.h"
#include "events/Event.h"
#include "events/EventScheduler.h"
#include "platform/log/Log.h"
#include "platform/random/RandomSource.h"
#include "support/TestSupport.h"

namespace velmora::test {

class EventsTestCareer {
public:
    explicit EventsTestCareer(uint64_t seed = 7) {
        // A career's weekly reports would flood the test output.
        previousSink_ = platform::setLogSink([](std::string_view) {});
        EventScheduler::registerEventsSubsystem();
        platform::RandomSource::game().seed(seed);
        host_.dataManager().loadData();
        manager().newGame("Rocco", "Vale", "GBR", AvatarBuilder::getRandomAvatar());
    }
    ~EventsTestCareer() {
        // The career goes while its weekly reports are still kept out of the test output.
        host_.close();
        platform::setLogSink(std::move(previousSink_));
    }
    EventsTestCareer(const EventsTestCareer&) = delete;
    EventsTestCareer& operator=(const EventsTestCareer&) = delete;

    CareerHost& host() { return host_; }
    UserManager& manager() { return host_.userManager(); }
    UserBoxer& boxer() { return *manager().userBoxer(); }
    UserEvents& events() { return *manager().userEvents(); }
    UserFinance& finance() { return *manager().userFinance(); }
    int64_t balance() { return finance().getBalance(); }

    // Every ability at one level, so the reputation is exactly that level.
    void setAllLevels(int32_t level) {
        auto& abilities = *boxer().abilities();
        for (const std::string& key : abilities.listOfAbilities(false)) {
            abilities.getAbility(key)->setCurrentLevel(level);
            abilities.getAbility(key)->setCurrentShards(0);
        }
    }
    void setBalance(int64_t amount) { finance().addEntry(FINANCE_SHOP_MISC, amount - balance()); }
    // Moves the clock to a week of the first year past the intro weeks.
    void setWeek(int32_t weeksPlayed) { manager().userSeason()->setWeeksPlayed(weeksPlayed); }
    // The "Continue" road on a fresh root: the stored career loaded and continued.
    UserManager& continueStored() {
        host_.close();
        host_.dataManager().loadData();
        host_.root().loadAll();
        UserManager& career = manager();
        career.continueGame();
        return career;
    }
    std::vector<uint64_t> queuedTypes() {
        std::vector<uint64_t> types;
        for (const auto& e : events().scheduledEvents()) types.push_back(e->eventType);
        return types;
    }

private:
    TempDocuments docs_;
    platform::LogSink previousSink_;
    CareerHost host_;
};

}  // namespace velmora::test
