// The developer's sandbox table.
#include "shell/screens/SandboxViewController.h"

#include "career/CountryFactory.h"
#include "foundation/Helper.h"
#include "platform/log/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimator.h"

namespace velmora {

using namespace platform::ui;

SandboxViewController::SandboxViewController() {
    declareOutlet("table", table_);
}

void SandboxViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    if (!table_) return;
    table_->setDataSource(this);
    table_->setDelegate(this);
}

void SandboxViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    pairs_ = getData();
    if (!table_) return;
    table_->setContentOffset({0, 0}, false);
    table_->reloadData();
}

int SandboxViewController::numberOfRows(TableView&, int) {
    return static_cast<int>(pairs_.size());
}

std::shared_ptr<TableViewCell> SandboxViewController::cellForRow(TableView& table, IndexPath path) {
    auto cell = table.dequeueReusableCell("Cell");
    if (!cell || path.row < 0 || static_cast<size_t>(path.row) >= pairs_.size()) return cell;
    cell->selectionStyleNone = true;
    const Pair& pair = pairs_[static_cast<size_t>(path.row)];
    if (auto* flag = cell->viewWithTag<ImageView>(101))
        flag->setImageNamed(CountryFactory::sharedInstance().getFlagForCountry(pair.second).value_or(""));
    if (auto* name = cell->viewWithTag<Label>(102)) name->setText(pair.first);
    return cell;
}

void SandboxViewController::didSelectRow(TableView& table, IndexPath) {
    const std::vector<Pair> old = pairs_;
    Helper::shuffle(pairs_);
    Helper::tableAnimateRowMoves(table, old, pairs_, kShuffleSeconds, 0, kAnimationCurveEaseOut,
                                 [] { platform::logLine("Done"); });
}

std::vector<SandboxViewController::Pair> SandboxViewController::getData() {
    return {{"Ewan", "SCO"},  {"Lars", "NOR"}, {"Tom", "GBR"},   {"Alfie", "ENG"},
            {"Kenji", "JAP"}, {"Caio", "BRA"}, {"Jonas", "GER"}, {"Mike", "USA"},
            {"Tomas", "ARG"}, {"Nils", "SWE"}, {"Rui", "POR"},   {"Arjun", "IND"}};
}

}  // namespace velmora
