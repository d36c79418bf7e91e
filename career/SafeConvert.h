// Float-to-integer conversions that clamp first: a NaN or an out-of-range value never
// reaches the conversion (which would be undefined behaviour).
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace velmora {

// Truncates toward zero; NaN gives `nanValue`, values beyond the int range its ends.
inline int32_t clampedInt(double value, int32_t nanValue = 0) {
    if (std::isnan(value)) return nanValue;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

inline int64_t clampedInt64(double value, int64_t nanValue = 0) {
    if (std::isnan(value)) return nanValue;
    if (value >= 9.2233720368547748e18) return std::numeric_limits<int64_t>::max();
    if (value <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// A float kept within [lo, hi]; NaN gives `nanValue`.
inline float clampedFloat(float value, float lo, float hi, float nanValue) {
    if (std::isnan(value)) return nanValue;
    return value < lo ? lo : (value > hi ? hi : value);
}

}  // namespace velmora
