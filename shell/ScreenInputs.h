// The inputs the screen factory hands a new screen, one setter per input. A screen takes
// this role and overrides the setters of its own inputs; the factory sets them after
// instantiating the scene and before the view loads. A setter a screen does not override
// ignores its value.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

class Event;
class FightConfig;
class FightStats;
class Result;
class SpecialAbility;

class ScreenInputs {
public:
    using Block = std::function<void()>;
    virtual ~ScreenInputs() = default;

    virtual void setClearDataOnDisplay(bool) {}
    virtual void setScrollTo(int64_t) {}
    virtual void setFightConfig(std::shared_ptr<FightConfig>) {}
    virtual void setFightStats(std::shared_ptr<FightStats>) {}
    virtual void setDaily(bool) {}
    virtual void setReputation(int32_t) {}
    virtual void setEvent(std::shared_ptr<Event>) {}
    virtual void setSelectedSpecial(std::shared_ptr<SpecialAbility>) {}
    virtual void setResults(std::vector<std::shared_ptr<Result>>) {}
    virtual void setShowChamp(bool) {}
    virtual void setIsEvent(bool) {}
    virtual void setAbilityKey(const std::string&) {}
    virtual void setYesBlock(Block) {}
    virtual void setNoBlock(Block) {}
};

}  // namespace velmora
