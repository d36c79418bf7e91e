// A new career (past its intro weeks, help panels already read) for the screens where the
// boxer is grown: training, abilities, batch promotion and specials; with the player's
// steps through their question popups and cell buttons.
#pragma once
#include <string>

#include "CareerScreenFixture.h"
#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/MoneyEntry.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserTraining.h"
#include "foundation/GameOptions.h"

namespace velmora::test {

class GrowthScreenTest : public CareerScreenTest {
protected:
    void SetUp() override {
        CareerScreenTest::SetUp();
        startCareer();
        career().userSeason()->setWeeksPlayed(10);
        for (const char* help : {"HELP_POPUP_TRAINING", "HELP_POPUP_ABILITY", "HELP_POPUP_BATCH_PROMOTE",
                                 "HELP_POPUP_SPECIAL_BUY"})
            GameOptions::shownHelp(help);
    }

    UserBoxer& boxer() { return *career().userBoxer(); }
    UserTraining& training() { return *boxer().training(); }
    int64_t balance() { return career().userFinance()->getBalance(); }
    void setBalance(int64_t value) { career().userFinance()->addEntry(FINANCE_FINES, value - balance()); }
    // The season's running total under a ledger key (0 when it has none).
    int64_t ledger(const std::string& key) {
        const MoneyEntry* entry = career().userFinance()->getEntry(key);
        return entry ? entry->amount() : 0;
    }
    AbilityLevel& ability(const std::string& key) { return *boxer().abilities()->getAbility(key); }

    // The text of the popup over the top screen (empty when none is shown).
    std::string popupText() {
        advance(0.4);  // its entry
        return popup() ? labelText(popup()->view().viewWithOutlet("lblMessage")) : std::string();
    }
    // Answers the question popup over the top screen.
    void answer(bool yes) {
        advance(0.4);
        ASSERT_NE(popup(), nullptr);
        ASSERT_TRUE(tapIn(*popup(), yes ? "btnYes" : "btnNo"));
        advance(0.5);
    }

    // Taps the view with a tag in a row of a table of the top screen.
    bool tapInRow(const std::string& tableOutlet, int row, int tag) {
        auto* table = dynamic_cast<platform::ui::TableView*>(top()->view().viewWithOutlet(tableOutlet));
        if (!table) return false;
        table->scrollToRow({0, row}, platform::ui::ScrollPosition::Middle, false);
        window->layoutNow();
        auto* cell = table->cellForRow({0, row});
        platform::ui::View* target = cell ? cell->viewWithTag(tag) : nullptr;
        return target && platform::ui::TouchSimulator(*window).tap(*target);
    }
};

}  // namespace velmora::test
