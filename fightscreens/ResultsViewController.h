// Bout results of the world's boxers grouped by class (the class name over each group); a tap
// anywhere on the list advances the career by one week, once, and closes the screen.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "fight/Result.h"
#include "platform/ui/TableView.h"
#include "shell/RKViewController.h"

namespace velmora {

class ResultsViewController : public RKViewController,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate {
public:
    static constexpr double kHeaderHeight = 24, kResultHeight = 80;
    static constexpr double kAdvanceDelay = 0.1;

    // A row: a class name, or a result.
    struct Row {
        std::string header;
        std::shared_ptr<Result> result;
    };

    ResultsViewController();

    void setResults(std::vector<std::shared_ptr<Result>> results) override { results_ = std::move(results); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // The results sorted by class and name, the class name before each class's first result
    // (the legendary list's first, then classes 0 to 6).
    std::vector<Row> buildRows() const;
    const std::vector<Row>& rows() const { return rows_; }
    void tblTapped();
    bool hasAdvanced() const { return advanced_; }

    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;

private:
    std::shared_ptr<platform::ui::TableViewCell> handleResultCell(platform::ui::TableView& table,
                                                                  const Result& result);

    std::vector<std::shared_ptr<Result>> results_;
    std::vector<Row> rows_;
    bool advanced_ = false;
    platform::ui::Outlet<platform::ui::TableView> tblResults_;
};

}  // namespace velmora
