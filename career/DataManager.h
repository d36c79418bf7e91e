// The catalogues rebuilt at every new career and every continue, never saved: the pool of
// hireable staff and the lifestyle, investment, endorsement and special-ability catalogues.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class StaffPerson;
class LifestyleHandler;
class InvestmentHandler;
class EndorsementHandler;
class SpecialAbilityHandler;

class DataManager {
public:
    using StaffPtr = std::shared_ptr<StaffPerson>;

    // Everything absent until loadData.
    DataManager() = default;

    // A fresh staff pool and fresh catalogues, replacing whatever was there.
    void loadData();
    void addStaff(StaffPtr member);
    // Removes that very object from the pool.
    void removeStaff(const StaffPerson* member);

    // By the member's exact kind; none for any other kind.
    static std::optional<std::string> getJobTitle(const StaffPerson& member);
    static std::optional<std::string> getJobIcon(const StaffPerson& member);

    void reset();
    void tidyUp() { reset(); }
    void load() {}
    void save() {}
    void debug() const;

    std::vector<StaffPtr>& staff() { return staff_; }
    const std::vector<StaffPtr>& staff() const { return staff_; }
    // nullptr before loadData and after reset.
    const std::shared_ptr<LifestyleHandler>& lifestyleHandler() const { return lifestyleHandler_; }
    const std::shared_ptr<InvestmentHandler>& investmentHandler() const { return investmentHandler_; }
    const std::shared_ptr<EndorsementHandler>& endorsementHandler() const { return endorsementHandler_; }
    const std::shared_ptr<SpecialAbilityHandler>& specialAbilityHandler() const {
        return specialAbilityHandler_;
    }

private:
    std::vector<StaffPtr> staff_;
    std::shared_ptr<LifestyleHandler> lifestyleHandler_;
    std::shared_ptr<InvestmentHandler> investmentHandler_;
    std::shared_ptr<EndorsementHandler> endorsementHandler_;
    std::shared_ptr<SpecialAbilityHandler> specialAbilityHandler_;
};

}  // namespace velmora
