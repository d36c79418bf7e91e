// The career-screen fixture for the staff, market, statistics, achievements and lifestyle
// screens: a started career whose help panels were read, the balance set by hand, and the
// steps a player takes there (answering a question, reading a dialog, tapping a grid item or
// the button inside a table row).
#pragma once
#include <string>

#include "CareerScreenFixture.h"
#include "career/UserFinance.h"
#include "foundation/GameOptions.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Layer.h"

namespace velmora::test {

class HubScreenTest : public CareerScreenTest {
protected:
    void SetUp() override {
        CareerScreenTest::SetUp();
        startCareer();
        for (const char* help : {"HELP_POPUP_STAFF", "HELP_POPUP_STAFF_DOC", "HELP_POPUP_STAFF_MGR",
                                 "HELP_POPUP_STAFF_FIT", "HELP_POPUP_STAFF_OFF", "HELP_POPUP_STAFF_DEF",
                                 "HELP_POPUP_ACHIEVEMENTS", "HELP_POPUP_ENDORSEMENTS"})
            GameOptions::shownHelp(help);
    }

    int64_t balance() { return career().userFinance()->getBalance(); }
    void setBalance(int64_t amount) { career().userFinance()->addEntry(FINANCE_IAP, amount - balance()); }
    int64_t ledger(const std::string& key) {
        const auto* entry = career().userFinance()->getEntry(key);
        return entry ? entry->amount() : 0;
    }

    // The text of the dialog or question over the top screen ("" when none).
    std::string dialogText() {
        advance(0.4);
        return popup() ? labelText(popup()->view().viewWithOutlet("lblMessage")) : "";
    }
    // Answers the question over the top screen.
    void answer(bool yes) {
        advance(0.4);
        ASSERT_NE(popup(), nullptr);
        ASSERT_TRUE(tapIn(*popup(), yes ? "btnYes" : "btnNo"));
        advance(0.5);
    }

    template <class T = platform::ui::View>
    T* outletOfTop(const std::string& name) {
        return dynamic_cast<T*>(top()->view().viewWithOutlet(name));
    }
    // The cell of a visible table row, scrolled into view.
    platform::ui::TableViewCell* rowCell(const std::string& tableOutlet, int row) {
        auto* table = outletOfTop<platform::ui::TableView>(tableOutlet);
        if (!table) return nullptr;
        table->scrollToRow({0, row}, platform::ui::ScrollPosition::Top, false);
        window->layoutNow();
        return table->cellForRow({0, row});
    }
    // Taps the button inside a table row.
    bool tapRowButton(const std::string& tableOutlet, int row) {
        auto* cell = rowCell(tableOutlet, row);
        if (!cell) return false;
        for (const auto& sub : cell->subviews())
            if (auto* control = dynamic_cast<platform::ui::Control*>(sub.get()))
                return platform::ui::TouchSimulator(*window).tap(*control);
        return false;
    }
    platform::ui::CollectionViewCell* itemCell(const std::string& outlet, int item) {
        auto* grid = outletOfTop<platform::ui::CollectionView>(outlet);
        if (!grid) return nullptr;
        grid->scrollToItem({0, item}, platform::ui::ScrollPosition::Top, false);
        window->layoutNow();
        return grid->cellForItem({0, item});
    }
    bool tapItem(const std::string& outlet, int item) {
        auto* cell = itemCell(outlet, item);
        return cell && platform::ui::TouchSimulator(*window).tap(*cell);
    }
    static std::string text(platform::ui::View* cell, int tag) {
        return labelText(cell ? cell->viewWithTag(tag) : nullptr);
    }
};

}  // namespace velmora::test
