// The abilities hub shown over a new career, with the player's steps on it: upgrade buttons
// by ability, the long press, the slot tiles, and the sounds played.
#pragma once
#include <algorithm>
#include <string>

#include "GrowthScreenFixture.h"
#include "career/UserMessages.h"
#include "career/UserSettings.h"
#include "careerscreens/AbilityViewController.h"
#include "platform/ui/CollectionView.h"

namespace velmora::test {

// Sets up abilities, shards and money directly in the career's model, then drives the hub by
// simulated touches and reads back what changed. The helpers that find a row, button or slot work
// through the screen pointer, so show() has to run first, or a subclass has to set the pointer
// itself. The set-up helpers need no screen and can run before it opens.
class AbilityScreenTest : public GrowthScreenTest {
protected:
    static constexpr const char* kJabDamage = "ABILITY_JAB_DAMAGE";
    static constexpr const char* kEvade = "ABILITY_EVADE";

    // Every ability at a level with an empty bar.
    void setAllLevels(int32_t level) {
        for (const std::string& key : BoxingAbilities::listOfAbilities(false)) {
            ability(key).setCurrentLevel(level);
            ability(key).setCurrentShards(0);
        }
    }
    void fillBar(const std::string& key) {
        ability(key).setCurrentShards(ability(key).getMaxShardsForCurrentLevel());
    }
    // The model takes a change, not a total, so the difference is added: with 3 in the pool and a
    // count of 1 it adds -2.
    void setShards(int32_t kind, int32_t count) {
        boxer().addShardType(kind, count - boxer().getShardCountForType(kind));
    }
    AbilityViewController* show() {
        screen = showAlone<AbilityViewController>(GameViewFactory::abilityView());
        advance(0.6);
        return screen;
    }
    // A key that is not listed gives the number of rows, one past the last, so callers must pass a
    // key the hub shows.
    int rowOf(const std::string& key) const {
        const auto& keys = screen->rowKeys();
        return static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    }
    // The row is scrolled in without animation and laid out at once, so its cell exists when it is
    // looked up. Null means no cell or no such button. The tag is the normal row's, unlike in
    // tapUpgrade.
    platform::ui::View* upgradeButton(const std::string& key) {
        auto* table = screen->outlet<platform::ui::TableView>("tblAbilities");
        table->scrollToRow({0, rowOf(key)}, platform::ui::ScrollPosition::Middle, false);
        window->layoutNow();
        auto* cell = table->cellForRow({0, rowOf(key)});
        return cell ? cell->viewWithTag(AbilityViewController::kUpgradeTag) : nullptr;
    }
    // Holds the finger on an ability's upgrade button (normal rows) until the popup is in.
    bool longPressUpgrade(const std::string& key) {
        platform::ui::View* button = upgradeButton(key);
        if (!button || !platform::ui::TouchSimulator(*window).longPress(*button, 0.5)) return false;
        advance(0.4);
        return true;
    }
    bool tapUpgrade(const std::string& key) {
        // The more-info rows carry their upgrade button under another tag, so the stored setting
        // decides which one to tap.
        const bool moreInfo = career().userSettings()->abilityMoreInfo();
        return tapInRow(
            "tblAbilities", rowOf(key),
            moreInfo ? AbilityViewController::kDescUpgradeTag : AbilityViewController::kUpgradeTag);
    }
    platform::ui::View* slot(int item) {
        auto* slots = screen->outlet<platform::ui::CollectionView>("collSpecials");
        return slots ? slots->cellForItem({0, item}) : nullptr;
    }
    // Sounds are matched by file name, so two ids that share a file would be counted together.
    size_t timesPlayed(SoundEffectId id) const {
        const auto calls = engine->callsNamed("playEffect");
        const std::string file = SoundEffectFactory::getEffectFilename(id).value_or("?");
        return static_cast<size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.file == file; }));
    }
    size_t staffMessages() {
        const auto& inbox = career().userMessages()->weeklyMessages();
        const std::string title = LanguageHelper::get("Message_StaffRepExceedTitle");
        return static_cast<size_t>(
            std::count_if(inbox.begin(), inbox.end(), [&](const auto& m) { return m->title() == title; }));
    }
    AbilityViewController* screen = nullptr;
};

}  // namespace velmora::test
