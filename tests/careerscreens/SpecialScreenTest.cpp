// The specials screen reached from the abilities hub's slot tiles: unlocking with medals
// (and the unlock achievements), using an entry in a vacant slot or in place of the slot's
// own special, specials in use elsewhere, and a trip to the medal shop that leaves the slot
// being filled as it was.
#include "AbilityScreenFixture.h"
#include "career/DataManager.h"
#include "career/SpecialAbilityHandler.h"
#include "career/UserAchievements.h"
#include "career/WorldTables.h"
#include "careerscreens/SpecialViewController.h"

namespace velmora::test {

// Drives the specials screen by simulated taps, then checks the boxer's medals, unlocked entries
// and equipped specials together with what the screen shows. Setup leaves a boxer with two slots
// holding 5 and 13, while 22 is unlocked but in no slot, and the tests build on that state.
// Changes to slots or medals come before openFromSlot, which shows the hub, taps a tile and hands
// over the screen that is then on top. From there entryCell brings an entry into view, tapEntry
// selects it, and the Use or Unlock button acts on the selection.
class SpecialScreenTest : public AbilityScreenTest {
protected:
    void SetUp() override {
        AbilityScreenTest::SetUp();
        setAllLevels(20);
        boxer().incSpecialSlotsOpen();  // two slots
        // Three are unlocked but only two get equipped, so 22 is left as a usable entry that no
        // slot holds.
        for (int32_t type : {5, 13, 22}) boxer().unlockSpecialAbility(type);
        // The order fixes the slots: 5 goes into slot 0 and 13 into slot 1, so openFromSlot(1)
        // starts on 13.
        boxer().addSpecialAbility(5);
        boxer().addSpecialAbility(13);
    }
    static const SpecialAbilityHandler& catalogue() { return WorldTables::specials(); }
    // Opens the specials screen from a slot tile of the abilities hub.
    SpecialViewController* openFromSlot(int item) {
        show();
        EXPECT_TRUE(platform::ui::TouchSimulator(*window).tap(*slot(item)));
        // Lets the screen change finish before the top controller is read; callers check the
        // result for null.
        advance(0.3);
        return topAs<SpecialViewController>();
    }
    platform::ui::View* entryCell(SpecialViewController& specials, SpecialType type) {
        const auto& list = specials.sortedSpecials();
        // Positions follow the screen's current sort order, so the index is looked up afresh on
        // every call. A type that is not listed leaves the index at the list's size, one past the
        // last entry.
        int index = 0;
        while (index < static_cast<int>(list.size()) &&
               list[static_cast<size_t>(index)].specialType() != type)
            ++index;
        auto* collection = specials.outlet<platform::ui::CollectionView>("collSpecials");
        // Scrolling without animation and laying out at once lets the cell be fetched right away,
        // with no clock to advance.
        collection->scrollToItem({0, index}, platform::ui::ScrollPosition::Middle, false);
        window->layoutNow();
        return collection->cellForItem({0, index});
    }
    bool tapEntry(SpecialViewController& specials, SpecialType type) {
        platform::ui::View* cell = entryCell(specials, type);
        // A missing cell gives false, so the calling ASSERT_TRUE fails instead of a null being
        // dereferenced.
        return cell && platform::ui::TouchSimulator(*window).tap(*cell);
    }
    // Two locked entries that medals can buy.
    std::vector<SpecialAbility> lockedForMedals() {
        // Entries are copied in catalogue order, so the result keeps its costs and types after the
        // boxer unlocks some of them. The number found is not fixed here, so callers check the
        // size or use at().
        std::vector<SpecialAbility> found;
        for (const SpecialAbility& s : catalogue().specials())
            if (!s.eventUnlock() && s.medalCost() > 0 &&
                !boxer().isSpecialUnlocked(static_cast<int32_t>(s.specialType())))
                found.push_back(s);
        return found;
    }
};

TEST_F(SpecialScreenTest, AnEquippedSlotIsReplacedInPlace) {
    auto* specials = openFromSlot(1);
    ASSERT_NE(specials, nullptr);
    EXPECT_EQ(specials->selectedSpecial(), SpecialType{13});
    EXPECT_EQ(entryCell(*specials, 13)->viewWithTag(SpecialViewController::kFrameTag)->borderWidth(), 2);
    EXPECT_FALSE(specials->outlet("btnUse")->isHidden());  // its own special is not "in use"

    ASSERT_TRUE(tapEntry(*specials, 5));  // equipped in the other slot
    EXPECT_TRUE(specials->outlet("btnUse")->isHidden());
    EXPECT_FALSE(entryCell(*specials, 5)->viewWithTag(SpecialViewController::kInUseTag)->isHidden());

    // 22 is unlocked and in no slot, so Use is offered. It overwrites slot 1 and leaves 5 in slot
    // 0, giving {5, 22} with 13 dropped.
    ASSERT_TRUE(tapEntry(*specials, 22));
    ASSERT_TRUE(tapOutlet("btnUse"));
    advance(0.3);
    EXPECT_EQ(topClass(), "AbilityViewController");
    EXPECT_EQ(boxer().specialAbilities(), (std::vector<int32_t>{5, 22}));
}

TEST_F(SpecialScreenTest, AVacantSlotTakesTheChosenSpecial) {
    // The boxer has two specials, at indexes 0 and 1, so the newly opened tile 2 is vacant.
    boxer().incSpecialSlotsOpen();
    auto* specials = openFromSlot(2);
    ASSERT_NE(specials, nullptr);
    EXPECT_FALSE(specials->selectedSpecial().has_value());
    EXPECT_TRUE(specials->outlet("btnUse")->isHidden());
    EXPECT_TRUE(specials->outlet("btnUnlock")->isHidden());
    // The prompt counts slots from one, so tile 2 is shown as 3.
    EXPECT_EQ(labelText(specials->outlet("lblSelectedDesc")),
              LanguageHelper::get("Special_SelectItem", {"3", std::to_string(Special::Count)}));
    ASSERT_TRUE(tapEntry(*specials, 22));
    ASSERT_TRUE(tapOutlet("btnUse"));
    advance(0.3);
    EXPECT_EQ(boxer().specialAbilities(), (std::vector<int32_t>{5, 13, 22}));
}

TEST_F(SpecialScreenTest, ATripToTheMedalShopKeepsTheSlotBeingFilled) {
    GameOptions::shownHelp("HELP_POPUP_SHOP");  // the shop's first-visit panel is not this test's
    auto* specials = openFromSlot(1);
    ASSERT_NE(specials, nullptr);
    ASSERT_TRUE(tapEntry(*specials, 22));
    ASSERT_TRUE(tapOutlet("btnMedals"));
    advance(0.3);
    EXPECT_EQ(topClass(), "ShopViewController");
    topAs<RKViewController>()->vcBack();
    advance(0.3);
    // Going back must reach the same controller object, not a new one opened on the slot. Use then
    // works without picking 22 again, which shows that the choice survived too.
    ASSERT_EQ(topAs<SpecialViewController>(), specials);
    EXPECT_EQ(specials->originalSpecial(), SpecialType{13});
    ASSERT_TRUE(tapOutlet("btnUse"));
    advance(0.3);
    EXPECT_EQ(boxer().specialAbilities(), (std::vector<int32_t>{5, 22}));
}

TEST_F(SpecialScreenTest, UnlockingPaysMedalsAndGainsTheUnlockAchievements) {
    const std::vector<SpecialAbility> locked = lockedForMedals();
    ASSERT_GE(locked.size(), 2u);
    const int32_t cost = locked[0].medalCost() + locked[1].medalCost();
    // Adding the difference sets the balance to exactly the two costs, whatever the boxer had.
    // With costs of 10 and 15, for example, it goes from 25 to 15 after the first unlock and to 0
    // after the second.
    boxer().addMedals(cost - boxer().medals());
    boxer().incSpecialSlotsOpen();
    auto* specials = openFromSlot(2);
    ASSERT_NE(specials, nullptr);
    const size_t unlockedBefore = boxer().unlockedSpecialAbilities().size();  // three: no achievement yet
    ASSERT_TRUE(tapEntry(*specials, locked[0].specialType()));
    ASSERT_TRUE(tapOutlet("btnUnlock"));
    EXPECT_NE(popupText().find(std::to_string(locked[0].medalCost())), std::string::npos);
    answer(true);
    EXPECT_TRUE(boxer().isSpecialUnlocked(static_cast<int32_t>(locked[0].specialType())));
    EXPECT_EQ(boxer().medals(), locked[1].medalCost());
    EXPECT_EQ(labelText(specials->outlet<RKButton>("btnMedals")->getLabel()),
              std::to_string(locked[1].medalCost()));
    EXPECT_EQ(boxer().unlockedSpecialAbilities().size(), unlockedBefore + 1);
    EXPECT_TRUE(career().userAchievements()->hasEarned(35));  // four unlocked now
    EXPECT_TRUE(career().userAchievements()->hasEarned(36));

    ASSERT_TRUE(tapEntry(*specials, locked[1].specialType()));
    ASSERT_TRUE(tapOutlet("btnUnlock"));
    answer(true);
    EXPECT_EQ(boxer().medals(), 0);  // exactly the cost is enough
    // The entry stays selected after its unlock and can be used at once.
    EXPECT_FALSE(specials->outlet("btnUse")->isHidden());
}

TEST_F(SpecialScreenTest, TooFewMedalsShowTheCostAndChangeNothing) {
    const SpecialAbility entry = lockedForMedals().at(0);
    // One medal short is the highest balance that must still be refused.
    boxer().addMedals(entry.medalCost() - 1 - boxer().medals());
    auto* specials = openFromSlot(1);
    ASSERT_NE(specials, nullptr);
    ASSERT_TRUE(tapEntry(*specials, entry.specialType()));
    ASSERT_TRUE(tapOutlet("btnUnlock"));
    EXPECT_EQ(popupText(), LanguageHelper::get("Special_NoMedals", {std::to_string(entry.medalCost())}));
    dismissDialog();
    EXPECT_FALSE(boxer().isSpecialUnlocked(static_cast<int32_t>(entry.specialType())));
    EXPECT_EQ(boxer().medals(), entry.medalCost() - 1);
}

TEST_F(SpecialScreenTest, TheSortOrderTogglesAndIsKeptWithTheCareer) {
    auto* specials = openFromSlot(1);
    ASSERT_NE(specials, nullptr);
    const auto cost = [](const SpecialAbility& s) { return s.medalCost(); };
    ASSERT_TRUE(tapOutlet("btnSort"));
    // 1 stands for sorting by medal cost and 0 for sorting by name.
    EXPECT_EQ(career().userSettings()->specialSort(), 1);
    // Checked before the next tap, since that tap changes the order again. Entries of equal cost
    // may stand either way round, as the strict comparison accepts ties.
    const auto& byCost = specials->sortedSpecials();
    EXPECT_TRUE(std::is_sorted(byCost.begin(), byCost.end(),
                               [&](const auto& a, const auto& b) { return cost(a) < cost(b); }));
    ASSERT_TRUE(tapOutlet("btnSort"));
    EXPECT_EQ(career().userSettings()->specialSort(), 0);
    EXPECT_EQ(labelText(specials->outlet<RKButton>("btnSort")->getLabel()),
              LanguageHelper::get("Special_SortName"));
}

}  // namespace velmora::test
