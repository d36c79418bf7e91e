// The weekdays of the three weekly event fights by the server date, as Gregorian weekday
// numbers (1 Sunday .. 7 Saturday): money on Sunday, shards on Tuesday, medals on Friday.
// Shared by the event reminders and the boxing hub.
#pragma once

namespace velmora {

enum EventWeekday : int {
    EVENT_WEEKDAY_MONEY = 1,
    EVENT_WEEKDAY_SHARDS = 3,
    EVENT_WEEKDAY_MEDALS = 6,
};

}  // namespace velmora
