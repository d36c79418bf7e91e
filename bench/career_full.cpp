// The weekly tick of a career in which every component is busy: all fifteen businesses
// owned, eight sponsors signed, ten staff employed, thirty training bars assigned with a
// pill running. Averaged over ten seasons; the player's own top-ups between weeks (new
// contracts, pills, repairs) are not timed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/CareerBenchSupport.h"
#include "career/InvestmentHandler.h"
#include "career/StaffDoctor.h"
#include "career/StaffManager.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserFinance.h"
#include "career/UserInvestments.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserSeason.h"
#include "career/UserStaff.h"
#include "career/UserTraining.h"
#include "career/WorldTables.h"

namespace {

using namespace velmora;

// Both the iteration count and the length of one career, so a run starts at week 0 of a fresh
// career and its mean covers all ten seasons.
constexpr int kWeeks = 10 * UserSeason::kWeeksPerYear;

// Builds the fully occupied career from a fixed seed, so each call starts from the same world. The
// reference belongs to `host`; another call drops that career, and the caller must take the new
// reference.
UserManager& busyCareer(CareerHost& host) {
    UserManager& career = bench::newCareer(host, 99);
    DataManager& data = host.dataManager();
    // The money comes first, because the purchases below are made from this career.
    career.userFinance()->addEntry(FINANCE_IAP, 1000000000);
    for (const auto& inv : WorldTables::investments().investments()) career.userInvestments()->buy(*inv);
    for (int i = 1; i < UserEndorsements::kMaxSlots; ++i) career.userEndorsements()->unlockSlot();
    UserStaff& staff = *career.userStaff();
    while (staff.staffAllowed() < UserStaff::MAX_STAFF_SLOTS) staff.incStaffAllowed();
    // The walk is over a copy of the list, since `removeStaff` takes members out of the
    // catalogue's own while the loop runs.
    for (const auto& member : std::vector<DataManager::StaffPtr>(data.staff())) {
        if (static_cast<int32_t>(staff.currentStaff().size()) >= staff.staffAllowed()) break;
        const bool doctor = dynamic_cast<StaffDoctor*>(member.get()) != nullptr;
        const bool manager = dynamic_cast<StaffManager*>(member.get()) != nullptr;
        // At most one doctor and one manager are employed; further ones are passed over, leaving
        // their slots to other staff.
        if ((doctor && staff.getBestDoctor()) || (manager && staff.getBestManager())) continue;
        staff.employ(member);
        data.removeStaff(member.get());
    }
    UserTraining& training = *career.userBoxer()->training();
    training.setBarsAvailable(0);
    // Six exercises at five bars each make the thirty assigned bars.
    for (auto set : {&UserTraining::setSkipping, &UserTraining::setShadowBoxing, &UserTraining::setSpar,
                     &UserTraining::setSpeedBag, &UserTraining::setPunchBag, &UserTraining::setWeights})
        (training.*set)(5);
    return career;
}

// What the player does between weeks: fill free sponsor slots, keep one pill running,
// repair now and then, read the inbox.
void topUp(UserManager& career, int week) {
    UserEndorsements& sponsors = *career.userEndorsements();
    while (sponsors.isEmptySlotAvailable()) {
        auto offers = sponsors.getOfferedEndorsements(3);
        // Without this exit an empty offer list would leave the slot free and the loop would never
        // end.
        if (!offers || offers->empty()) break;
        sponsors.giveEndorsement(offers->front());
    }
    UserTraining& training = *career.userBoxer()->training();
    if (training.getDrugsInSystem() == 0) training.takePunchBagPill();
    // Weeks 0, 26, 52 and so on, so the first repair comes before the first tick.
    if (week % 26 == 0) career.userInvestments()->repairAll(false);
    career.userMessages()->readAllMessages();
}

void BM_WeeklyTickEverythingActive(benchmark::State& state) {
    bench::prepareWorld("career-full");
    CareerHost host;
    UserManager* career = &busyCareer(host);
    int week = 0;
    for (auto _ : state) {
        if (week == kWeeks) {
            state.PauseTiming();
            career = &busyCareer(host);
            week = 0;
            state.ResumeTiming();
        }
        topUp(*career, week);
        // The clock starts after the top-up, which keeps the player's actions out of the figure. A
        // season roll-over falls inside it, so its cost is spread over the mean.
        const auto start = std::chrono::steady_clock::now();
        if (career->userSeason()->isEndOfSeason()) career->newSeason();
        career->processWeek();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        ++week;
    }
    // These counts are taken after the last week and show how busy the career still was at the
    // end, not how it was set up.
    state.counters["staff"] = static_cast<double>(career->userStaff()->currentStaff().size());
    state.counters["sponsors"] =
        static_cast<double>(career->userEndorsements()->currentEndorsements().size());
    state.counters["businesses"] = static_cast<double>(career->userInvestments()->boughtInvestments().size());
}
// Manual time makes the reported figure the seconds passed to `SetIterationTime`; otherwise the
// top-ups would be counted too.
BENCHMARK(BM_WeeklyTickEverythingActive)->UseManualTime()->Iterations(kWeeks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
