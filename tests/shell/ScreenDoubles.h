// What the shell's tests put in place of the career and fight screens, which live in libraries
// above the shell: a plain screen that keeps the inputs the factory hands it (so the road to it
// can be checked), and the bare career hub with its working header for each tab. Registered
// only under names nobody registered yet, so a program that registers the real screens, before
// or after, keeps them.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "FactoryBuilders.h"
#include "platform/ui/ControllerRegistry.h"
#include "shell/RKHeaderViewController.h"
#include "shell/RKViewController.h"

namespace velmora::test {

class InputRecordingScreen : public RKViewController {
public:
    struct Received {
        std::optional<bool> clearDataOnDisplay;
        std::optional<int64_t> scrollTo;
        std::shared_ptr<FightConfig> fightConfig;
        std::shared_ptr<FightStats> fightStats;
        std::optional<bool> daily;
        std::optional<int32_t> reputation;
        std::optional<std::string> abilityKey;
        Block yesBlock;
        std::vector<std::string> order;  // input names in the order they were set
    };
    const Received& received() const { return received_; }

    void setClearDataOnDisplay(bool v) override {
        note("clearDataOnDisplay", received_.clearDataOnDisplay, v);
    }
    void setScrollTo(int64_t v) override { note("scrollTo", received_.scrollTo, v); }
    void setFightConfig(std::shared_ptr<FightConfig> v) override {
        note("fightConfig", received_.fightConfig, v);
    }
    void setFightStats(std::shared_ptr<FightStats> v) override {
        note("fightStats", received_.fightStats, v);
    }
    void setDaily(bool v) override { note("daily", received_.daily, v); }
    void setReputation(int32_t v) override { note("reputation", received_.reputation, v); }
    void setEvent(std::shared_ptr<Event>) override { received_.order.emplace_back("event"); }
    void setSelectedSpecial(std::shared_ptr<SpecialAbility>) override {
        received_.order.emplace_back("selectedSpecial");
    }
    void setResults(std::vector<std::shared_ptr<Result>>) override {
        received_.order.emplace_back("results");
    }
    void setShowChamp(bool) override { received_.order.emplace_back("showChamp"); }
    void setIsEvent(bool) override { received_.order.emplace_back("isEvent"); }
    void setAbilityKey(const std::string& v) override { note("abilityKey", received_.abilityKey, v); }
    void setYesBlock(Block v) override { note("yesBlock", received_.yesBlock, std::move(v)); }
    void setNoBlock(Block) override { received_.order.emplace_back("noBlock"); }

private:
    template <class Field, class Value>
    void note(const char* input, Field& field, Value&& value) {
        received_.order.emplace_back(input);
        field = std::forward<Value>(value);
    }
    Received received_;
};

// Whether a screen is one of these doubles rather than the screen of its name.
inline bool isScreenDouble(const platform::ui::ViewController& screen) {
    return dynamic_cast<const InputRecordingScreen*>(&screen) ||
           typeid(screen) == typeid(RKHeaderViewController);
}

inline void registerScreenDoubles() {
    const auto& hubs = RKHeaderViewController::tabClasses();
    for (const std::string& name : hubs)
        if (!platform::ui::ControllerRegistry::has(name))
            RKViewController::registerScreenClass<RKHeaderViewController>(name, "RKHeaderViewController");
    for (const FactoryBuilder& builder : factoryBuilders())
        if (!platform::ui::ControllerRegistry::has(builder.className))
            RKViewController::registerScreenClass<InputRecordingScreen>(builder.className,
                                                                        "RKViewController");
}

}  // namespace velmora::test
