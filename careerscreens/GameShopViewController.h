// The shop hub: tiles into the item shop (its top, its shard packs, its medal packs) and the
// daily and hourly reward wheels. A wheel's tile stays locked, counting down four times a
// second, until its next reward time has come by the server's clock.
#pragma once
#include <cstdint>
#include <optional>

#include "foundation/Date.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Label.h"
#include "shell/RKHeaderViewController.h"
#include "shell/controls/RKPanel.h"

namespace velmora {

class GameShopViewController : public RKHeaderViewController {
public:
    static constexpr double kTimerSeconds = 0.25;
    static constexpr double kLockedAlpha = 0.2;
    static constexpr int kDimmedTag1 = 100, kDimmedTag2 = 101, kCountdownTag = 102;
    static constexpr int32_t kDaySeconds = 86400, kHourSeconds = 3600;

    GameShopViewController();

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void languageSetup() override;

    void resetServerDependantTimers();
    void disableServerItems();
    void invalidateAllTimers();
    void refreshDailyTimer();
    void refreshHourlyTimer();

    // A wheel's next reward time as the hub keeps it: set a period after `now` when missing
    // or when more than a period ahead (a clock put back); otherwise as stored.
    static Date nextRewardTime(const std::optional<Date>& stored, Date now, int32_t periodSeconds);
    static bool isLocked(const platform::ui::View* tile);

private:
    void btnWheelPressed(bool daily);
    void btnShopPressed(int64_t section);
    // One wheel's countdown tick; true once the wheel is ready.
    bool refreshWheel(platform::ui::View* tile, const std::optional<Date>& next);
    static void disableView(platform::ui::View* tile);
    static void enableView(platform::ui::View* tile);

    platform::TimerPtr dailyRewardTimer_, hourltRewardTimer_;
    platform::ui::Outlet<RKPanelControl> ctrlItemShop_, ctrlDailyReward_, ctrlHourlyReward_, ctrlShards_,
        ctrlMedals_;
    platform::ui::Outlet<platform::ui::Label> lblTitleShop_, lblTitleDaily_, lblTitleHourly_, lblTitleShards_,
        lblTitleMedals_;
};

}  // namespace velmora
