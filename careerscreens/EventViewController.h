// The event screen: a story event's text above up to four answer panels. A payable choice
// turns its panel white, drops the others and slides in the outcome: the answer's text and
// one cell per effect, whose bars grow to what the effects will give. One tap on the outcome
// applies the answer, runs the weekly tick once and returns to the inbox.
#pragma once
#include <cstdint>
#include <memory>

#include "events/Event.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"
#include "shell/controls/RKPanel.h"

namespace velmora {

class EventViewController : public RKViewController,
                            public platform::ui::CollectionViewDataSource,
                            public platform::ui::CollectionViewDelegate {
public:
    static constexpr int kPanelCount = 4;
    static constexpr double kPanelGap = 8;
    static constexpr double kDropDistance = 300;
    static constexpr double kSlideDistance = 400;
    static constexpr double kEntrySeconds = 1.0;
    static constexpr double kSelectSeconds = 0.3;
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kBarSeconds = 0.6;
    static constexpr double kContinueDelay = 0.6;
    static constexpr int kIconTag = 101, kPreTextTag = 102;
    static constexpr int kCellIconTag = 201, kCellTitleTag = 202, kCellBarTag = 203, kCellValueTag = 204;
    static constexpr uint32_t kLossColour = 0xFF6666, kGainColour = 0x77DD77, kRimColour = 0x404040;
    // Room around a text on its dark panel, and between an answer's icon and its caption.
    static constexpr double kTextPanelPadding = 14, kCardPadding = 10, kCardIconGap = 6;

    EventViewController();

    void setEvent(std::shared_ptr<Event> event) override { event_ = std::move(event); }
    const std::shared_ptr<Event>& event() const { return event_; }
    const std::shared_ptr<EventResponse>& responseSelected() const { return responseSelected_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void displyEvent(const Event& event);
    void setResponseCount(int count);
    void setResponseView(platform::ui::View* panel, const EventResponse* response);
    // Puts each shown answer's caption right under its icon, the pair centred in the card by
    // the longest caption, so the icons line up across the cards.
    void layOutAnswerCards(int count);
    static void setViewXPos(platform::ui::View* view, int x);
    // Whether the answer may be taken now; a refusal plays the error sound and says why.
    bool isEligible(const EventResponse& response);
    // The money check alone: an answer costing more than the balance is refused, unless no
    // answer of the event is payable (then the event must still be answerable).
    static bool isAffordable(const Event& event, const EventResponse& response, int64_t balance);
    void selectAnswer(int index);
    void selectButton(platform::ui::View* panel, bool animated);
    void deselectButton(platform::ui::View* panel, bool animated);
    void setRewards();
    void preAnim();
    void animateEventIn();
    static void animateEventResponseIn(platform::ui::View* panel, double y, double seconds);
    static void animateEventResponseOut(platform::ui::View* panel, double y, double seconds);
    void animateRewardsIn();
    void animateRewardsProgressBars();
    void animateBar(int index);
    void btnRewardPressed();
    void btnEmailEvent();
    void emailEventSuggestion();
    bool hasContinued() const { return continued_; }

    // The left and right inset that centres `count` cells.
    static double centringInset(int count, double width, double itemWidth, double spacing);

    // Collection view.
    int numberOfItems(platform::ui::CollectionView& view, int section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& view,
                                                                  platform::ui::IndexPath path) override;

private:
    platform::ui::View* panel(int index) const;
    template <class Step>
    void later(double seconds, Step step);

    std::shared_ptr<Event> event_;
    std::shared_ptr<EventResponse> responseSelected_;
    platform::Rect parentViewFrame_{};
    // Where the event's and the outcome's text panels may grow; each hugs its text inside.
    platform::Rect descArea_{}, rewardDescArea_{};
    double animYPosition_ = 0;
    bool continued_ = false;

    platform::ui::Outlet<platform::ui::View> viewParent_, viewDesc_, viewRewardParent_, viewRewardDesc_;
    platform::ui::Outlet<platform::ui::Label> lblEventDesc_, lblRewardDesc_, lblTapToContinue_;
    platform::ui::Outlet<RKPanelControl> btnResp1_, btnResp2_, btnResp3_, btnResp4_;
    platform::ui::Outlet<platform::ui::CollectionView> rewardCollectionView_;
    platform::ui::Outlet<RKButton> btnEventSuggestion_;
    platform::ui::Outlet<platform::ui::Control> ctrlRewardBtn_;
};

}  // namespace velmora
