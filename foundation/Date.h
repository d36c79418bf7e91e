// A point in time: seconds since 1 January 1970 00:00:00 UTC, fractions kept. No time zone
// is attached; TimeHelper reads calendar fields in the local zone. "No date" is
// std::optional<Date>.
#pragma once
#include <compare>

namespace velmora {

class Date {
public:
    constexpr Date() = default;
    static constexpr Date fromSecondsSince1970(double seconds) { return Date(seconds); }
    // The device clock (wall time).
    static Date now();

    constexpr double secondsSince1970() const { return seconds_; }
    // This point moved by `seconds` (negative moves back).
    constexpr Date addingSeconds(double seconds) const { return Date(seconds_ + seconds); }
    // Seconds from `earlier` to this point (negative when `earlier` is later).
    constexpr double secondsSince(const Date& earlier) const { return seconds_ - earlier.seconds_; }

    constexpr auto operator<=>(const Date&) const = default;

private:
    constexpr explicit Date(double seconds) : seconds_(seconds) {}
    double seconds_ = 0;
};

}  // namespace velmora
