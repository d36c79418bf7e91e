// The career's event queue: the queued events in the order queued and the once-only
// event types already queued. The weekly roll of chances belongs to the events
// subsystem, which installs it with setWeeklyRoll(); without one no event is rolled.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/CareerComponent.h"
#include "career/ScheduledEvent.h"

namespace velmora {

class Event;
class EventResponse;
class UserManager;

class UserEvents : public CareerComponent {
public:
    using EventPtr = std::shared_ptr<ScheduledEvent>;
    // The week's roll of chances against the career it is handed; may queue at most one
    // event. Called only outside the career's introductory weeks.
    using WeeklyRoll = std::function<void(UserManager&)>;

    static constexpr uint64_t kIntroEventType = 0;
    static constexpr int32_t kIntroEventWeeks = 10;

    UserEvents() = default;

    // Installs (or with an empty function removes) the weekly roll for every career.
    static void setWeeklyRoll(WeeklyRoll roll);

    // Empties both lists, then queues the introductory event to fall due in 10 weeks.
    void newGame() override;
    // Rolls the week's chances (not while the intro runs), then counts every waiting
    // entry down by one week.
    void weeklyProcessing() override;
    void newSeason() override {}
    void debug() const override;

    // Appends an entry; a once-only type is also recorded in the completed list.
    void queueEvent(uint64_t eventType, int32_t weeks, bool onceOnly,
                    std::optional<std::string> data = std::nullopt);
    bool isCompleted(int32_t eventType) const;
    // Removes and returns the first entry that is due (0 weeks); none when nothing is due.
    EventPtr popDueEvent();
    void countDown();

    std::vector<EventPtr>& scheduledEvents() { return scheduledEvents_; }
    const std::vector<EventPtr>& scheduledEvents() const { return scheduledEvents_; }
    std::vector<int32_t>& completedEvents() { return completedEvents_; }
    const std::vector<int32_t>& completedEvents() const { return completedEvents_; }

    // --- Queueing by the game's rules, today's event and answers. Implemented by the events
    // subsystem (events/UserEventsHandling.cpp); the career itself never calls them. ---

    // Queues an entry unless the type is once-only and already recorded, or it is due now
    // (0 weeks), the skip flag is set and another entry is already due.
    void addEventScheduled(uint64_t eventType, std::optional<std::string> data, int32_t weeks, bool onceOnly,
                           bool skipIfEventPending);
    void addEvent(uint64_t eventType, std::optional<std::string> data, bool onceOnly,
                  bool skipIfEventPending);
    bool isEventCompleted(uint64_t eventType) const;
    // The first due entry in queue order; none when nothing is due.
    EventPtr getTodayEvent() const;
    // Builds the first due entry into an event for the career that owns this queue. The
    // entry stays queued (marked taken) until its answer is handled, so a save or a quit in
    // between offers it again; an entry that builds no event is removed at once.
    std::shared_ptr<Event> popTodaysEvent(UserManager& career);
    // Removes the taken entry, applies the answer's effects to the career that owns this
    // queue, then runs its block once on that career.
    void handleResponse(UserManager& career, const EventResponse& response);

    const char* archiveClassName() const override { return "UserEvents"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    std::vector<EventPtr> scheduledEvents_;
    std::vector<int32_t> completedEvents_;
    // The entry handed out by popTodaysEvent and not yet answered (kept in the queue).
    std::weak_ptr<ScheduledEvent> takenEvent_;
};

}  // namespace velmora
