// A career event ready to show: its type, the finished text and one to four answers.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/EventResponse.h"

namespace velmora {

class Event {
public:
    Event(uint64_t eventType, bool validateCost, std::string text,
          std::vector<std::shared_ptr<EventResponse>> responses);

    static std::shared_ptr<Event> initEvent(uint64_t eventType, bool validateCost, std::string text,
                                            std::vector<std::shared_ptr<EventResponse>> responses);

    uint64_t eventType() const { return eventType_; }
    // Set on events that offer answers costing money.
    bool validateCost() const { return validateCost_; }
    const std::string& text() const { return text_; }
    const std::vector<std::shared_ptr<EventResponse>>& responses() const { return responses_; }

    // A development check: an event with paid answers also offers a free one, so a player
    // short of money is never stuck on it.
    bool validate() const;

private:
    uint64_t eventType_;
    bool validateCost_;
    std::string text_;
    std::vector<std::shared_ptr<EventResponse>> responses_;
};

}  // namespace velmora
