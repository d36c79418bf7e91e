// Event answers: construction with sorted effects, applying them, the affordability effect.
#include "events/EventResponse.h"

#include "foundation/SortHelper.h"

namespace velmora {

EventResponse::EventResponse(std::string icon, std::string preText, std::string postText,
                             std::vector<ResponseAction> actions, Block selectedBlock)
    : icon_(std::move(icon)),
      preText_(std::move(preText)),
      postText_(std::move(postText)),
      // Stable: effects with the same title (money and advert money) keep their given order,
      // which decides which money effect the affordability check reads.
      actions_(SortHelper::sortResponseActionsByDisplayName(actions)),
      selectedBlock_(std::move(selectedBlock)) {}

std::shared_ptr<EventResponse> EventResponse::initResponse(std::string icon, std::string preText,
                                                           std::string postText,
                                                           std::vector<ResponseAction> actions,
                                                           Block selectedBlock) {
    return std::make_shared<EventResponse>(std::move(icon), std::move(preText), std::move(postText),
                                           std::move(actions), std::move(selectedBlock));
}

void EventResponse::responseSelected(UserManager& career) const {
    giveReward(career, actions_);
}

void EventResponse::giveReward(UserManager& career, const std::vector<ResponseAction>& actions) {
    for (const ResponseAction& action : actions) action.giveReward(career);
}

const ResponseAction* EventResponse::getMoneyAction() const {
    for (const ResponseAction& action : actions_)
        if (action.respType() == EVENT_RESPONSE_MONEY) return &action;
    return nullptr;
}

bool EventResponse::isFree() const {
    const ResponseAction* money = getMoneyAction();
    return money == nullptr || money->intValue() >= 0;
}

}  // namespace velmora
