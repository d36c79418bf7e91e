// The training screen: the boxer's bars spread over six activities (0 to 5 each), the strip
// of the 30 bars a career can own, buying one more bar, and a six-week pill per activity
// that counts as one bar more while it acts. What the bars do is the weekly step's business.
#pragma once
#include <cstdint>
#include <string>

#include "career/CareerPurchases.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"

namespace velmora {

class UserTraining;

class TrainingViewController : public RKViewController,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate {
public:
    static constexpr int kRowCount = 6;
    static constexpr int kMaxBarsPerRow = 5;
    static constexpr double kRowHeight = 42;
    static constexpr int kFirstBarCellTag = 400;
    static constexpr int kNameTag = 101, kDescTag = 102, kMinusTag = 103, kBatteryTag = 104, kPlusTag = 105,
                         kPillTag = 106, kImageTag = 107;
    static constexpr uint32_t kAssignedColour = 0x38E053, kOwnedColour = 0x0E581A;
    static constexpr double kNotOwnedAlpha = 0.1;

    // One training activity: its bar count, pill weeks and pill, texts and images.
    struct Activity {
        int32_t (UserTraining::*bars)() const;
        void (UserTraining::*setBars)(int32_t);
        int32_t (UserTraining::*pillWeeks)() const;
        CareerPurchases::PillOperation takePill;
        const char* nameKey;
        const char* descKey;
        const char* image;
        const char* pillImage;
    };
    // The activity of a row; a row outside 1 to 5 is row 0.
    static const Activity& activity(int row);

    TrainingViewController();

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void refreshAvailableBars();
    void refreshBuyBtn();
    static platform::Colour refreshBar(int index, int used, int empty);

    void btnBackPressed();
    void btnBuyBarPressed();
    void cellSubtractPressed(platform::ui::Control& sender);
    void cellAddPressed(platform::ui::Control& sender);
    void cellDrugPressed(platform::ui::Control& sender);

    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;

private:
    UserTraining& training() const;
    // The row of the cell holding a button; -1 when it is in none.
    int rowOfButton(platform::ui::Control& button) const;
    void handleAchievements();
    void barsChanged();
    void buyBar(int64_t price);
    void buyPill(int row, int64_t price);

    platform::ui::Outlet<platform::ui::Label> lblAvBars_;
    platform::ui::Outlet<platform::ui::View> viewAvBarPArent_;
    platform::ui::Outlet<RKButton> btnBuyBar_;
    platform::ui::Outlet<platform::ui::TableView> tblTraining_;
};

}  // namespace velmora
