// The season review, shown in the last week of every year: the boxer's reputation and each
// ability at the start of the year against now. Continue rolls the career into the next
// year, runs the week into week 0 and saves.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"

namespace velmora {

class EndOfYearViewController : public RKViewController,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate {
public:
    static constexpr double kContinueDelay = 0.5;
    static constexpr double kHeaderHeight = 16, kOverviewHeight = 24, kAbilityHeight = 18;
    static constexpr double kBarHeight = 4;
    static constexpr uint32_t kSteadyColour = 0x5856D6, kRiseColour = 0xFF5147;
    // The start-of-year bar of an unchanged ability: grey, so the two columns never share a colour.
    static constexpr uint32_t kUnchangedStartColour = 0x8E8E93;
    static constexpr double kDimmedAlpha = 0.6;
    static constexpr const char* kOverviewRow = "NON_ABILITY_OVERVIEW_ROW";

    EndOfYearViewController();

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;

    static std::vector<std::string> getRowKeys();
    static int32_t getMaxAbilityLevel(const UserManager& career);
    // The text key of a header marker; empty for any other row key.
    static std::string headerTextKey(const std::string& rowKey);
    const std::vector<std::string>& rowKeys() const { return rowKeys_; }

    void btnBackPressed();
    bool hasContinued() const { return continued_; }

    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;

    std::shared_ptr<platform::ui::TableViewCell> handleHeaderCell(platform::ui::TableView& table,
                                                                  const std::string& key);
    std::shared_ptr<platform::ui::TableViewCell> handleOverviewCell(platform::ui::TableView& table);
    std::shared_ptr<platform::ui::TableViewCell> handleAbilityCell(platform::ui::TableView& table,
                                                                   const std::string& key);

private:
    std::vector<std::string> rowKeys_;
    int32_t maxAbilityLevel_ = 0;
    bool continued_ = false;
    platform::ui::Outlet<platform::ui::Label> lblTitle_;
    platform::ui::Outlet<platform::ui::TableView> tblAbilities_;
    platform::ui::Outlet<RKButton> btnContinue_;
};

}  // namespace velmora
