// A career root for the money, inbox, staff, training, investment, endorsement, statistics
// and achievement tests: catalogues loaded and those components reset, with seeded draws,
// virtual time, a headless shell bridge and a temporary documents folder. The world's
// rosters are not generated (no test here needs them), which keeps each test fast.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "career/CareerHost.h"
#include "career/DataManager.h"
#include "career/HeadlessCareerUiBridge.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserFinance.h"
#include "career/UserInvestments.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserSeason.h"
#include "career/UserStaff.h"
#include "career/UserStats.h"
#include "foundation/LanguageHelper.h"
#include "platform/random/RandomSource.h"
#include "platform/runloop/RunLoop.h"
#include "support/TestSupport.h"

namespace velmora::test {

class CareerModelTest : public ::testing::Test {
public:
    void SetUp() override {
        LanguageHelper::setLanguage(0);
        // Messages are told apart by their texts, so the English table must be there.
        ASSERT_EQ(LanguageHelper::get("FinanceKey02"), "Starting Cash");
        platform::RunLoop::resetMain();
        platform::RandomSource::game().seed(20240601);
        bridge = std::make_shared<HeadlessCareerUiBridge>();
        CareerUiBridge::install(bridge);
        host.dataManager().loadData();
        UserManager& career = um();
        career.userSeason()->newGame();
        career.userFinance()->newGame();
        career.userStats()->newGame();
        career.userAchievements()->newGame();
        career.userInvestments()->newGame();
        career.userEndorsements()->newGame();
        career.userStaff()->newGame();
        // Out of the introductory weeks unless a test moves the clock back.
        setWeek(2024, 20);
        messages().readAllMessages();
    }

    void TearDown() override {
        // The career goes before the bridge and the run loop it may still call on.
        host.close();
        CareerUiBridge::install(nullptr);
        platform::RunLoop::resetMain();
    }

    UserManager& um() { return host.userManager(); }
    UserFinance& finance() { return *um().userFinance(); }
    UserMessages& messages() { return *um().userMessages(); }
    UserStats& stats() { return *um().userStats(); }
    UserAchievements& achievements() { return *um().userAchievements(); }
    UserBoxer& boxer() { return *um().userBoxer(); }
    UserInvestments& investments() { return *um().userInvestments(); }
    UserEndorsements& endorsements() { return *um().userEndorsements(); }
    UserStaff& staff() { return *um().userStaff(); }

    void setWeek(int year, int week) { um().userSeason()->setWeeksPlayed((year - 2021) * 52 + week); }

    // Replaces the ledger by one line so that the balance is `balance`.
    void setBalance(int64_t balance) {
        finance().newGame();
        finance().addEntry(FINANCE_IAP, balance - UserFinance::kStartingCash);
    }

    int64_t entry(const std::string& key) {
        const MoneyEntry* e = finance().getEntry(key);
        return e ? e->amount() : 0;
    }

    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const auto& m : messages().weeklyMessages()) out.push_back(m->title());
        return out;
    }

    int countTitle(const std::string& textKey) {
        const std::string title = LanguageHelper::get(textKey);
        int n = 0;
        for (const auto& m : messages().weeklyMessages()) n += m->title() == title ? 1 : 0;
        return n;
    }

    TempDocuments documents;
    CareerHost host;
    std::shared_ptr<HeadlessCareerUiBridge> bridge;
};

}  // namespace velmora::test
