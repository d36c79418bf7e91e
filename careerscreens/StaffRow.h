// The row of one staff member, as the staff screen and the staff market show it: portrait,
// name, wage, minimum contract, job icon, feature text, reputation and its star.
#pragma once
#include <optional>

#include "platform/ui/TableView.h"

namespace velmora {

class StaffPerson;

class StaffRow {
public:
    static constexpr double kHeight = 52;
    // The contract text is brighter while a minimum contract still binds.
    static constexpr double kBindingContractWhite = 0.75, kFreeContractWhite = 0.5;

    static void fill(platform::ui::View& cell, const StaffPerson& member);
    // The row of the table that holds a button of one of its cells, found from the button's
    // origin; none when the point is outside every row.
    static std::optional<int> rowOfButton(const platform::ui::View& button,
                                          const platform::ui::TableView& table);
};

}  // namespace velmora
