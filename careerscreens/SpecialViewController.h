// The specials screen: the whole catalogue of special abilities for one slot of the boxer's
// special row, sorted by name or medal cost. The player picks an entry, unlocks it with
// medals and puts an unlocked one into the slot: into a vacant slot, or in place of the
// special the slot held when the screen was opened.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "career/SpecialAbility.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"
#include "shell/effects/ParticleFactory.h"

namespace velmora {

class SpecialViewController : public RKViewController,
                              public platform::ui::CollectionViewDataSource,
                              public platform::ui::CollectionViewDelegate {
public:
    static constexpr int kFrameTag = 100, kIconTag = 101, kTitleTag = 102, kInUseTag = 103, kCostTag = 104;
    static constexpr double kLockedAlpha = 0.3;
    static constexpr uint32_t kSelectedBorderColour = 0xFFFF00, kHighlightColour = 0xFFFF00;
    static constexpr uint32_t kDimmedTitleColour = 0xAAAAAA;

    SpecialViewController();

    // The slot's special (none for a vacant slot). The first one given is the slot's own
    // special for the life of the screen; coming back from the shop does not change it.
    void setSelectedSpecial(std::shared_ptr<SpecialAbility> special) override;

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void btnBackPressed();
    void btnMedalsPressed();
    void btnSortPressed();
    void btnUnlock();
    void btnUsePressed();

    void refreshSpecials();
    void refreshSortButton();
    void refreshUserMedals();
    void refreshSelectedPanel();
    // Equipped in another slot than the one this screen fills.
    bool isSpecialInUse(SpecialType type) const;
    static void handleAchievements(UserManager& career);

    std::optional<SpecialType> selectedSpecial() const { return selected_; }
    std::optional<SpecialType> originalSpecial() const { return original_; }
    const std::vector<SpecialAbility>& sortedSpecials() const { return sortedSpecials_; }

    int numberOfItems(platform::ui::CollectionView& view, int section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& view,
                                                                  platform::ui::IndexPath path) override;
    void didSelectItem(platform::ui::CollectionView& view, platform::ui::IndexPath path) override;

private:
    bool isUnlocked(SpecialType type) const;
    const SpecialAbility* selectedEntry() const;
    bool isUsable(SpecialType type) const;
    void unlockSelected(SpecialType type);
    void reloadCollection();

    bool inputTaken_ = false;
    bool used_ = false;
    std::optional<SpecialType> selected_;
    std::optional<SpecialType> original_;
    std::vector<SpecialAbility> sortedSpecials_;
    ParticleFactory::Particles particles_;

    platform::ui::Outlet<platform::ui::Label> lbTitle_, lblSelectedDesc_;
    platform::ui::Outlet<RKButton> btnSort_, btnMedals_, btnUnlock_, btnUse_;
    platform::ui::Outlet<platform::ui::CollectionView> collSpecials_;
};

}  // namespace velmora
