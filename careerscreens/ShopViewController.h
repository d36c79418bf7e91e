// The item shop: packs of shards and medals and the passport, bought with career money, in
// a grid of five sections under the player's balances. Each visit also asks the game's
// server for this device's support code and applies a new one once.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "careerscreens/ShopItem.h"
#include "careerscreens/SupportCode.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "shell/RKViewController.h"

namespace velmora {

class UserManager;

class ShopViewController : public RKViewController,
                           public platform::ui::CollectionViewDataSource,
                           public platform::ui::CollectionViewDelegate {
public:
    static constexpr int kTileTag = 100, kTitleTag = 101, kCountTag = 102, kIconTag = 103, kPriceTag = 104,
                         kBadgeTag = 105, kHeaderTextTag = 101;
    static constexpr double kFlashSeconds = 0.5;
    static constexpr int32_t kDaySeconds = 86400, kHourSeconds = 3600;

    ShopViewController();

    void setScrollTo(int64_t scrollTo) override { scrollTo_ = scrollTo; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void languageSetup() override;

    void btnBackPressed();
    void refreshMoney();
    void refreshShards();
    void refreshMedals();
    void scrollToSection();
    void handleItemPress(const ShopItem& item);
    static void flashGreen(platform::ui::View* panel);

    // Support codes. The file's answer for this device; the code is applied only while the
    // shop is shown and the career it was asked for is still the current one.
    void getRedeemValueForUUIDFromServer();
    void redeemFileArrived(bool ok, const std::string& body, const std::string& error);
    // Applies a code once; true when it took effect (the help panel then waits).
    bool handleRedeemEntry(const std::string& code);
    bool isCheckingCode() const { return checkingCode_; }

    const std::vector<std::vector<ShopItem>>& allItems() const { return allItems_; }

    int numberOfSections(platform::ui::CollectionView&) override {
        return static_cast<int>(allItems_.size());
    }
    int numberOfItems(platform::ui::CollectionView& view, int section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& view,
                                                                  platform::ui::IndexPath path) override;
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::CollectionView& view,
                                                      int section) override;
    void didSelectItem(platform::ui::CollectionView& view, platform::ui::IndexPath path) override;

private:
    const ShopItem* itemAt(platform::ui::IndexPath path) const;
    void refreshBalances();
    platform::ui::Label* shardLabel(const ShopItem& item) const;
    void applyEffect(const SupportCode::Effect& effect);
    void resetRewardTime(bool daily);
    // The strip under the grid saying the codes could not be checked; hidden without a text.
    void showCodeStatus(const std::string& text);

    std::vector<std::vector<ShopItem>> allItems_;
    int64_t scrollTo_ = 0;
    bool shown_ = false;
    bool checkingCode_ = false;
    std::weak_ptr<UserManager> codeCareer_;
    platform::ui::Outlet<platform::ui::Label> lblTitle_, lblMoney_, lblShardOff_, lblShardDef_, lblShardFit_,
        lblMedals_, lblCodeStatus_;
    platform::ui::Outlet<platform::ui::CollectionView> collShopItems_;
};

}  // namespace velmora
