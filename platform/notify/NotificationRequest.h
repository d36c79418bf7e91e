// A local notification as the game asks for it: what it says and when it is due.
#pragma once
#include <optional>
#include <string>

namespace velmora::platform {

struct NotificationTrigger {
    // Either an interval from now, or calendar components (unset = any) that repeat or not.
    std::optional<double> interval;
    std::optional<int> weekday;  // 1 Sunday .. 7 Saturday
    std::optional<int> hour;
    std::optional<int> minute;
    bool repeats = false;
    // Further calendar components, in the local calendar (unset = any).
    std::optional<int> year;
    std::optional<int> month;  // 1..12
    std::optional<int> day;    // 1..31
    std::optional<int> second;
};

struct NotificationRequest {
    std::string identifier;
    std::string title;
    std::string body;
    bool sound = true;
    NotificationTrigger trigger;
};

}  // namespace velmora::platform
