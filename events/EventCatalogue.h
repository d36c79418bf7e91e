// The 52 story-event types: builds a queue entry's type (with its data text, for the types
// that carry an amount) into a finished event, or none when the type declines or is unknown.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace velmora {

class Event;
class UserManager;

class EventCatalogue {
public:
    static constexpr uint64_t kEventTypeCount = 52;

    // Built for the career: its texts, amounts and guards read that career.
    static std::shared_ptr<Event> build(UserManager& career, uint64_t eventType,
                                        const std::optional<std::string>& data);
    // The amount held in an entry's data text: its leading digits, 0 when there are none.
    static int32_t dataAmount(const std::optional<std::string>& data);
};

}  // namespace velmora
