// A staff member's row.
#include "careerscreens/StaffRow.h"

#include <string>

#include "career/AvatarManager.h"
#include "career/DataManager.h"
#include "career/StaffPerson.h"
#include "foundation/Helper.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ScreenParts.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

// Writes one staff member's data into the tagged subviews of a table cell, and maps a button
// inside such a cell back to its row number. The staff hub and the staff market both use these
// functions, so the tags 101 to 108 must match the cell layouts of both screens.
void StaffRow::fill(View& cell, const StaffPerson& member) {
    P::setImage(&cell, 101, AvatarManager::getAvatar(member.avatarIndx()));
    P::setLabel(&cell, 102, member.getName());
    P::setLabel(&cell, 103, member.getWageDesc());
    if (auto* contract = cell.viewWithTag<Label>(104)) {
        contract->setText(member.getMinContractDesc());
        contract->setTextColour(platform::Colour::grey(member.minTerminateWeeks() != 0 ? kBindingContractWhite
                                                                                       : kFreeContractWhite));
    }
    P::setImage(&cell, 105, DataManager::getJobIcon(member).value_or(""));
    // Both branches write the label, since a reused cell would otherwise keep the feature text of
    // the member it showed before.
    if (auto* feature = cell.viewWithTag<Label>(106)) {
        if (auto styled = member.getFeatureDescStyled())
            feature->setStyledText(*styled);
        else
            feature->setText("");
    }
    P::setLabel(&cell, 108, std::to_string(member.getReputation()));
    P::setImage(&cell, 107, Helper::getStarImage(member.getReputation()));
}

std::optional<int> StaffRow::rowOfButton(const View& button, const TableView& table) {
    // The table's own coordinates are its content's.
    const std::optional<IndexPath> path =
        table.indexPathForRowAtPoint(button.convertPointToView({0, 0}, &table));
    // Callers must handle the empty result before they use the row as an index.
    if (!path) return std::nullopt;
    return path->row;
}

}  // namespace velmora
