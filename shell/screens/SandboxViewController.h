// A developer's test table that nothing opens: twelve names with flags; selecting a row
// shuffles them and animates every row to its new place.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/RKViewController.h"

namespace velmora {

class SandboxViewController : public RKViewController,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate {
public:
    using Pair = std::pair<std::string, std::string>;  // first name, country code
    static constexpr double kRowHeight = 42;
    static constexpr double kShuffleSeconds = 2.0;

    SandboxViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    double heightForRow(platform::ui::TableView&, platform::ui::IndexPath) override { return kRowHeight; }
    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    void didSelectRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;

    static std::vector<Pair> getData();
    const std::vector<Pair>& pairs() const { return pairs_; }

private:
    std::vector<Pair> pairs_;
    platform::ui::Outlet<platform::ui::TableView> table_;
};

}  // namespace velmora
