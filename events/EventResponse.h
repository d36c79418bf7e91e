// One answer of an event: button icon and text, the outcome text, the effects (kept sorted by
// their display titles) and an optional block that runs once after the effects. Neither
// holds a career: both are handed the career that answers when they are applied.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/ResponseAction.h"

namespace velmora {

class UserManager;

class EventResponse {
public:
    using Block = std::function<void(UserManager&)>;

    EventResponse(std::string icon, std::string preText, std::string postText,
                  std::vector<ResponseAction> actions, Block selectedBlock);

    static std::shared_ptr<EventResponse> initResponse(std::string icon, std::string preText,
                                                       std::string postText,
                                                       std::vector<ResponseAction> actions,
                                                       Block selectedBlock = {});

    // Applies every effect in the stored order to the career.
    void responseSelected(UserManager& career) const;
    static void giveReward(UserManager& career, const std::vector<ResponseAction>& actions);
    // The first plain money effect, the one the event screen checks against the balance;
    // fines and advert money never count.
    const ResponseAction* getMoneyAction() const;
    // True when the answer spends no money through a plain money effect.
    bool isFree() const;

    const std::string& icon() const { return icon_; }
    const std::string& preText() const { return preText_; }
    const std::string& postText() const { return postText_; }
    const std::vector<ResponseAction>& actions() const { return actions_; }
    const Block& selectedBlock() const { return selectedBlock_; }

private:
    std::string icon_;
    std::string preText_;
    std::string postText_;
    std::vector<ResponseAction> actions_;
    Block selectedBlock_;
};

}  // namespace velmora
