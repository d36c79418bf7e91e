// A screen whose real content comes later: registered under the class name of that screen,
// it shows the screen's name, says that it is not there yet and offers a way back. It keeps
// the inputs the factory handed it, so the road to it can be checked.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"

namespace velmora {

class PendingScreenViewController : public RKViewController {
public:
    // What the factory handed over, by input.
    struct Received {
        std::optional<bool> clearDataOnDisplay;
        std::optional<int64_t> scrollTo;
        std::shared_ptr<FightConfig> fightConfig;
        std::shared_ptr<FightStats> fightStats;
        std::optional<bool> daily;
        std::optional<int32_t> reputation;
        std::shared_ptr<Event> event;
        std::shared_ptr<SpecialAbility> selectedSpecial;
        std::optional<std::vector<std::shared_ptr<Result>>> results;
        std::optional<bool> showChamp;
        std::optional<bool> isEvent;
        std::optional<std::string> abilityKey;
        Block yesBlock;
        Block noBlock;
        std::vector<std::string> order;  // input names in the order they were set
    };

    PendingScreenViewController();

    void languageSetup() override;
    void btnBackPressed();
    const Received& received() const { return received_; }

    void setClearDataOnDisplay(bool v) override {
        note("clearDataOnDisplay");
        received_.clearDataOnDisplay = v;
    }
    void setScrollTo(int64_t v) override {
        note("scrollTo");
        received_.scrollTo = v;
    }
    void setFightConfig(std::shared_ptr<FightConfig> v) override {
        note("fightConfig");
        received_.fightConfig = std::move(v);
    }
    void setFightStats(std::shared_ptr<FightStats> v) override {
        note("fightStats");
        received_.fightStats = std::move(v);
    }
    void setDaily(bool v) override {
        note("daily");
        received_.daily = v;
    }
    void setReputation(int32_t v) override {
        note("reputation");
        received_.reputation = v;
    }
    void setEvent(std::shared_ptr<Event> v) override {
        note("event");
        received_.event = std::move(v);
    }
    void setSelectedSpecial(std::shared_ptr<SpecialAbility> v) override {
        note("selectedSpecial");
        received_.selectedSpecial = std::move(v);
    }
    void setResults(std::vector<std::shared_ptr<Result>> v) override {
        note("results");
        received_.results = std::move(v);
    }
    void setShowChamp(bool v) override {
        note("showChamp");
        received_.showChamp = v;
    }
    void setIsEvent(bool v) override {
        note("isEvent");
        received_.isEvent = v;
    }
    void setAbilityKey(const std::string& v) override {
        note("abilityKey");
        received_.abilityKey = v;
    }
    void setYesBlock(Block v) override {
        note("yesBlock");
        received_.yesBlock = std::move(v);
    }
    void setNoBlock(Block v) override {
        note("noBlock");
        received_.noBlock = std::move(v);
    }

private:
    void note(const char* input) { received_.order.emplace_back(input); }
    Received received_;
    platform::ui::Outlet<platform::ui::Label> lblTitle_, lblDesc_;
    platform::ui::Outlet<RKButton> btnBack_;
};

}  // namespace velmora
