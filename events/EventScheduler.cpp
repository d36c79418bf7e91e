// The weekly roll of story events.
#include "events/EventScheduler.h"

#include "career/AvatarContainer.h"
#include "career/SafeConvert.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserEvents.h"
#include "career/UserFinance.h"
#include "career/UserInvestments.h"
#include "career/UserManager.h"
#include "career/UserSeason.h"
#include "career/UserTraining.h"
#include "foundation/HelperMaths.h"

namespace velmora {

// What the roll reads once, before any row.
struct EventScheduler::Snapshot {
    int32_t rep;
    int32_t age;
    int32_t week;
    bool okToTrain;
    int64_t balance;
};

namespace {

bool chance(int32_t oneIn) {
    return HelperMaths::oneInXChance(oneIn);
}

// A rolled event is due this week and gives way to any event already due.
void raise(UserEvents& events, uint64_t eventType, bool onceOnly) {
    events.addEventScheduled(eventType, std::nullopt, 0, onceOnly, true);
}

}  // namespace

void EventScheduler::registerEventsSubsystem() {
    UserEvents::setWeeklyRoll(&EventScheduler::addDynamicEvents);
}

int32_t EventScheduler::drugTestOdds(int32_t rep) {
    return clampedInt(HelperMaths::map(static_cast<float>(rep), 0, 99, 156, 26));
}

void EventScheduler::addDynamicEvents(UserManager& career) {
    if (career.introInProgress()) return;
    const UserBoxer& boxer = *career.userBoxer();
    const Snapshot s{clampedInt(boxer.getReputation()), boxer.age(),
                     career.userSeason()->getCurrentWeekOfYearNo(), boxer.training()->isOkToTrain(),
                     career.userFinance()->getBalance()};
    rollMoneyRows(career, s);
    rollLifeRows(career, s);
    rollTrainingRows(*career.userEvents(), s);
}

// Rows 1 to 12.
void EventScheduler::rollMoneyRows(UserManager& career, const Snapshot& s) {
    UserEvents& events = *career.userEvents();
    const UserBoxer& boxer = *career.userBoxer();
    if (career.userEndorsements()->offerEndorsement()) raise(events, 1, false);
    if (chance(1560))
        raise(events, 2, true);
    else if (chance(1560))
        raise(events, 3, true);
    if (chance(52)) raise(events, 8, false);
    if (s.rep >= 25 && s.rep <= 75 && chance(416)) raise(events, 5, true);
    if (s.rep >= 20) {
        if (chance(520)) raise(events, 7, false);
        if (s.rep >= 40 && chance(1560)) raise(events, 9, true);
    }
    const UserInvestments& investments = *career.userInvestments();
    if (!investments.boughtInvestments().empty() && chance(208) && investments.getRepairAllCost() > 1000)
        raise(events, 10, false);
    if (s.rep >= 86 && chance(312)) raise(events, 11, true);
    if (boxer.injuryWeeks() >= 8.0f && chance(24)) raise(events, 14, false);
    if (chance(1040)) raise(events, 15, true);
    if (chance(312)) raise(events, 16, true);
    if (chance(1560)) raise(events, 17, true);
    if (chance(312)) raise(events, 18, false);
}

// Rows 13 to 26.
void EventScheduler::rollLifeRows(UserManager& career, const Snapshot& s) {
    UserEvents& events = *career.userEvents();
    const UserBoxer& boxer = *career.userBoxer();
    const bool shaved = boxer.avatar() && boxer.avatar()->isHairShaved();
    if (s.age >= 30 && !shaved && chance(1040)) raise(events, 19, true);
    if (s.rep >= 80) {
        if (chance(520)) raise(events, 20, true);
    } else if (s.rep <= 39 && chance(312)) {
        raise(events, 21, true);
    }
    if (boxer.suspendWeeks() > 6.0f && chance(10)) raise(events, 24, false);
    if (s.rep <= 59 && chance(624)) raise(events, 1, true);
    if (boxer.medals() >= 1 && chance(260)) raise(events, HelperMaths::randomBoolean() ? 26 : 27, false);
    if (chance(780) && s.balance > 150000) raise(events, 28, false);
    if (s.rep >= 25 && chance(1300)) raise(events, 29, true);
    if (chance(104)) raise(events, 30, true);
    if (chance(208)) raise(events, 31, true);
    if (chance(1560)) raise(events, 32, true);
    if (s.rep >= 85 && chance(520)) raise(events, 33, true);
    if (s.rep >= 15 && !boxer.isSuspended() && chance(drugTestOdds(s.rep))) raise(events, 34, false);
    if (chance(1560)) raise(events, 35, true);
    if (s.rep >= 12 && chance(1560)) raise(events, 37, true);
}

// Rows 27 to 39.
void EventScheduler::rollTrainingRows(UserEvents& events, const Snapshot& s) {
    if (chance(104) && s.okToTrain) raise(events, 38, false);
    if (s.rep >= 50 && chance(1560)) raise(events, 39, true);
    if (s.age <= 25) {
        if (chance(260)) raise(events, 40, true);
        if (s.age <= 22 && chance(260)) raise(events, 41, true);
    }
    if (chance(416)) raise(events, 42, true);
    if (s.rep >= 41 && s.week <= 44 && chance(1040)) raise(events, 43, true);
    if (chance(312)) raise(events, chance(3) ? 44 : 45, false);
    if (s.rep >= 90 && chance(260)) raise(events, 46, true);
    if (s.rep >= 85 && chance(416)) raise(events, 47, true);
    if (s.age >= 32 && chance(520)) raise(events, 48, true);
    if (s.age >= 24 && chance(1040)) raise(events, 49, true);
    if (chance(52)) raise(events, 50, false);
    if (chance(260)) raise(events, 51, true);
    if (chance(780)) raise(events, 25, true);
}

}  // namespace velmora
