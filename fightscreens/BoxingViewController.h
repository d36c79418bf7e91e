// The boxing hub: a pro fight in the player's class, the three weekly event fights (money on
// Sundays, shards on Tuesdays, medals on Fridays by the server's date) and shortcuts to
// training, achievements and statistics. Each fight button starts a fresh fight
// configuration on the opponent list. An event's open or closed state is kept in its
// control's tag (1 open, 0 closed).
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "fight/FightConfig.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/RKHeaderViewController.h"
#include "shell/controls/RKPanel.h"

namespace velmora {

class BoxingViewController : public RKHeaderViewController {
public:
    enum class EventKind { Money, Shards, Medal };
    static constexpr uint32_t kClaimColour = 0xFF5147;
    static constexpr double kClosedAlpha = 0.5;
    // The event's title inside its control.
    static constexpr int kEventTitleTag = 101;

    BoxingViewController();

    void viewWillAppear(bool animated) override;
    void languageSetup() override;

    void btnProFightPressed();
    void btnEventPressed(EventKind kind);
    void refreshAchieveTitle();
    void refreshEventStatus();
    // Opens the event of the server's weekday (none without a server date).
    void refreshEventButton();
    void eventClosed(EventKind kind);
    void eventOpen(EventKind kind);
    bool isEventOpen(EventKind kind) const;
    // The event fought on a Gregorian weekday (1 Sunday .. 7 Saturday), if any.
    static bool eventForWeekday(int64_t weekday, EventKind& kind);
    std::shared_ptr<FightConfig> newEventConfig(EventKind kind);

private:
    struct EventParts {
        platform::ui::Outlet<RKPanelControl> button;
        platform::ui::Outlet<platform::ui::Label> caption;
        platform::ui::Outlet<platform::ui::ImageView> rays1, rays2;
    };
    EventParts& parts(EventKind kind) { return events_[static_cast<size_t>(kind)]; }
    const EventParts& parts(EventKind kind) const { return events_[static_cast<size_t>(kind)]; }
    void openRoad(std::shared_ptr<FightConfig> config);

    platform::ui::Outlet<platform::ui::Label> lblProFight_, lblAchievements_, lblTraining_, lblStats_;
    std::array<EventParts, 3> events_;
};

}  // namespace velmora
