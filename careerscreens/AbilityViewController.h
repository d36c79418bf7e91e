// The abilities hub: the boxer's reputation with its progress to the next whole point, the
// 32 abilities in seven groups, each upgraded by paying shards into its bar and, once the
// bar is full, promoted one level with money (a long press on the button raises it several
// levels at once through the batch popup), and the six special-ability slots that open at
// reputation 20: equipped, vacant (both open the specials screen) and locked (bought in order).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "shell/RKHeaderViewController.h"
#include "shell/controls/RKButton.h"
#include "shell/controls/RKPanel.h"
#include "shell/controls/RKProgressBar.h"
#include "shell/effects/ParticleFactory.h"

namespace velmora {

class AbilityLevel;

class AbilityViewController : public RKHeaderViewController,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate,
                              public platform::ui::CollectionViewDataSource,
                              public platform::ui::CollectionViewDelegate {
public:
    static constexpr double kHeaderRowHeight = 26, kAbilityRowHeight = 30;
    static constexpr double kBatchPressSeconds = 0.4;
    static constexpr double kBarSeconds = 0.5;
    static constexpr int kSlotCount = 6;
    static constexpr int kSpecialsOpenReputation = 20;
    static constexpr int kMaxReputation = 99;
    // A staff member this many whole points below the boxer has been outgrown.
    static constexpr int kOutgrownStaffGap = 30;
    static constexpr uint32_t kMaxedColour = 0xFF6666, kShortColour = 0xFF6666;
    static constexpr uint32_t kRimColour = 0x404040, kReputationColour = 0xFFA500,
                              kMaxReputationColour = 0xCC0000;
    static constexpr uint32_t kSelectedLabelColour = 0x141414;
    // Cell tags: the normal row, then the more-info row.
    static constexpr int kNameTag = 101, kStarTag = 102, kLevelTag = 103, kBarTag = 104, kValueTag = 105,
                         kUpgradeTag = 106;
    static constexpr int kDescTag = 101, kDescValueTag = 102, kDescUpgradeTag = 103;

    AbilityViewController();

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    static std::vector<std::string> getRowKeys();
    const std::vector<std::string>& rowKeys() const { return rowKeys_; }

    void btnMoreInfo();
    void cellAbilityUpgrade(platform::ui::Control& sender);
    void handlePromote(AbilityLevel& ability, platform::ui::IndexPath path);
    void handleUpgrade(const std::string& key, AbilityLevel& ability, platform::ui::IndexPath path);
    void handleBatchPromote(platform::ui::GestureRecognizer& recognizer);
    void batchPromotePopup(platform::ui::IndexPath path);
    void postPromotion(int32_t repBefore, bool specialsOpenBefore, platform::ui::IndexPath path);
    bool showBatchHelp() const;
    void refreshReputation(bool fromEmpty);
    void refreshMoreInfoButton();
    bool isSpecialsOpen() const;
    void refreshSpecials();
    void refreshSpecialTitle();
    void unlockSpecialSlot(int32_t slot);
    static void handleOutgrownStaffMessage(UserManager& career);
    static void handleAchievements(UserManager& career);

    // Table.
    int numberOfRows(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            platform::ui::IndexPath path) override;
    double heightForRow(platform::ui::TableView& table, platform::ui::IndexPath path) override;
    // Special slots.
    int numberOfItems(platform::ui::CollectionView& view, int section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& view,
                                                                  platform::ui::IndexPath path) override;
    void didSelectItem(platform::ui::CollectionView& view, platform::ui::IndexPath path) override;

private:
    std::shared_ptr<platform::ui::TableViewCell> handleHeaderCell(platform::ui::TableView& table,
                                                                  const std::string& key);
    std::shared_ptr<platform::ui::TableViewCell> handleAbilityCell(platform::ui::TableView& table,
                                                                   const std::string& key,
                                                                   platform::ui::IndexPath path);
    std::shared_ptr<platform::ui::TableViewCell> handleAbilityDescCell(platform::ui::TableView& table,
                                                                       const std::string& key);
    void refreshUpgradeButton(RKButton* button, const std::string& key, const AbilityLevel& ability) const;
    // The ability of a table row; nullptr for a header row or a row outside the list.
    AbilityLevel* abilityAt(platform::ui::IndexPath path, std::string* key = nullptr) const;
    bool takeAnimation(platform::ui::IndexPath path);
    void burstAtReputation();
    void reloadTable();

    std::vector<std::string> rowKeys_;
    std::vector<platform::ui::IndexPath> animateIndxes_;
    ParticleFactory::Particles particles_;
    std::shared_ptr<platform::ui::LongPressGestureRecognizer> batchRecognizer_;

    platform::ui::Outlet<platform::ui::Label> lblRepTitle_, lblRepValue_, lblSpecialTitle_,
        lblSpecialsClosed_;
    platform::ui::Outlet<platform::ui::ImageView> imgRepIcon_;
    platform::ui::Outlet<RKProgressBar> barReputation_;
    platform::ui::Outlet<RKButton> moreInfoBtn_;
    platform::ui::Outlet<platform::ui::TableView> tblAbilities_;
    platform::ui::Outlet<platform::ui::CollectionView> collSpecials_;
    platform::ui::Outlet<RKPanel> viewSpecialsClosed_;
};

}  // namespace velmora
