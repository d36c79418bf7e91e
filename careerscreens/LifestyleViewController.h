// The lifestyle hub: the lifestyle level and the fans as bars with counting percentages, the
// 35 lifestyle items to buy once each, and the eight endorsement slots (signed, vacant, or
// locked and bought one after another).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/RKHeaderViewController.h"
#include "shell/controls/RKImageProgressBar.h"
#include "shell/controls/RKProgressBar.h"

namespace velmora {

class UserEndorsements;

class LifestyleItem;

// One object feeds two lists: the CollectionView methods serve the lifestyle grid and the
// TableView methods the endorsement slots. Neither list's contents are copied here; they are read
// from the career and the catalogue whenever a cell is built.
class LifestyleViewController : public RKHeaderViewController,
                                public platform::ui::CollectionViewDataSource,
                                public platform::ui::CollectionViewDelegate,
                                public platform::ui::TableViewDataSource,
                                public platform::ui::TableViewDelegate {
public:
    static constexpr uint32_t kRimColour = 0x404040;
    // The second colour replaces the first when the level reaches 100 per cent.
    static constexpr uint32_t kLifestyleColour = 0x0059B3, kLifestyleFullColour = 0xCC0000;
    static constexpr uint32_t kFewWeeksColour = 0xFF6666;
    // The limit itself is not included: 4 weeks left is marked, 5 is not.
    static constexpr int32_t kFewWeeks = 5;
    // Shared by the bars and the counting numbers, which keeps them in step.
    static constexpr double kBarSeconds = 1.0;
    static constexpr double kEndorsementRowHeight = 40;

    LifestyleViewController();

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // True restarts the bar and its number from zero, as when the screen appears. False continues
    // from what is shown, as after a purchase.
    void refreshCurrentLifestyle(bool fromEmpty);
    void refreshFans(bool fromEmpty);
    void refreshLifestyleTitle();
    // The shown title of a catalogue item; none for a key outside the catalogue.
    static std::optional<std::string> getLifestyleTitle(uint64_t key);
    // Being static and given the career, this needs no screen. It must run after the new item has
    // been counted.
    static void handleAchievements(UserManager& career);

    int numberOfItems(platform::ui::CollectionView& view, int section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& view,
                                                                  platform::ui::IndexPath path) override;
    void didSelectItem(platform::ui::CollectionView& view, platform::ui::IndexPath path) override;

    // Gives rows to the endorsement table and zero to any other table.
    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;
    void didSelectRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;

private:
    UserEndorsements& endorsements() const;
    int64_t balance() const;
    // The item is passed as a shared pointer so that the question's closure can keep it alive
    // until the answer.
    void buyItem(const std::shared_ptr<LifestyleItem>& item);
    // Takes no row because slots are unlocked strictly in order.
    void buySlot();

    platform::ui::Outlet<platform::ui::Label> lblCurrentLifestyle_;
    platform::ui::Outlet<platform::ui::Label> lblCurrentFans_;
    platform::ui::Outlet<platform::ui::Label> lblLifestyleItemsTitle_;
    platform::ui::Outlet<platform::ui::Label> lblEndorsementsTitle_;
    platform::ui::Outlet<RKProgressBar> progressLifestyle_;
    // This bar is drawn with an image, hence a type of its own beside the plain lifestyle bar.
    platform::ui::Outlet<RKImageProgressBar> progressFans_;
    // Both counting labels take values from 0 to 100 and show them through the percentage format
    // set in viewDidLoad.
    platform::ui::Outlet<platform::ui::CountingLabel> lblLifestyleValue_;
    platform::ui::Outlet<platform::ui::CountingLabel> lblFansValue_;
    platform::ui::Outlet<platform::ui::CollectionView> collLifestyle_;
    platform::ui::Outlet<platform::ui::TableView> tblEndorsements_;
};

}  // namespace velmora
