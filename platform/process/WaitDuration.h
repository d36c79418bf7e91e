// Seconds as the standard library's timed waits take them.
#pragma once
#include <algorithm>
#include <chrono>

namespace velmora::platform {

// A wait "for as long as it takes": a day, which keeps the clock's sums in range.
inline constexpr double kWaitForever = 86400;

// Nothing, or NaN, waits not at all; beyond kWaitForever waits that long.
inline std::chrono::duration<double> waitDuration(double seconds) {
    return std::chrono::duration<double>(seconds > 0 ? std::min(seconds, kWaitForever) : 0.0);
}

}  // namespace velmora::platform
