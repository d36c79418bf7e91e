// Cosmetic draws on the cosmetic random stream.
#include "shell/effects/CosmeticRandom.h"

#include <cmath>

#include "platform/random/RandomSource.h"

namespace velmora {

namespace {

platform::RandomSource& source() {
    return platform::RandomSource::cosmetic();
}

// A size cut to a whole, non-negative bound for a uniform draw (NaN and negatives give 0).
uint32_t wholeBound(double extent) {
    if (!(extent > 0)) return 0;
    if (extent >= 4294967295.0) return UINT32_MAX;
    return static_cast<uint32_t>(extent);
}

}  // namespace

int32_t CosmeticRandom::randomInt(int32_t lower, int32_t upper) {
    if (upper <= lower) return lower;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(upper) - lower);
    return static_cast<int32_t>(lower + static_cast<int64_t>(source().uniform(span)));
}

double CosmeticRandom::randomFloat(double a, double b) {
    const double t = static_cast<double>(source().next32()) * 0x1p-32;
    return a + (b - a) * t;
}

platform::Point CosmeticRandom::randomPointInRect(const platform::Rect& rect) {
    const double x = rect.origin.x + source().uniform(wholeBound(std::fabs(rect.size.width)));
    const double y = rect.origin.y + source().uniform(wholeBound(std::fabs(rect.size.height)));
    return {x, y};
}

platform::Point CosmeticRandom::randomPointInSize(const platform::Size& size) {
    return {static_cast<double>(source().uniform(wholeBound(size.width))),
            static_cast<double>(source().uniform(wholeBound(size.height)))};
}

}  // namespace velmora
