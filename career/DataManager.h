// The pool of hireable staff, drawn afresh at every new career and every continue and never
// saved. The catalogues are fixed world data (WorldTables).
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class StaffPerson;

class DataManager {
public:
    using StaffPtr = std::shared_ptr<StaffPerson>;

    // Empty until loadData.
    DataManager() = default;

    // A fresh staff pool, replacing whatever was there.
    void loadData();
    void addStaff(StaffPtr member);
    // Removes that very object from the pool.
    void removeStaff(const StaffPerson* member);

    // By the member's exact kind; none for any other kind.
    static std::optional<std::string> getJobTitle(const StaffPerson& member);
    static std::optional<std::string> getJobIcon(const StaffPerson& member);

    void reset();
    void debug() const;

    std::vector<StaffPtr>& staff() { return staff_; }
    const std::vector<StaffPtr>& staff() const { return staff_; }

private:
    std::vector<StaffPtr> staff_;
};

}  // namespace velmora
