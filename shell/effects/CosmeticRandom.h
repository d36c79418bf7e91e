// Draws for looks only (particle paths, flash spots, idle sway, icon colours): the same
// shapes of draw as HelperMaths, taken from the cosmetic random stream so that building or
// animating a screen never moves the game's own sequence.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry/Geometry.h"

namespace velmora {

class CosmeticRandom {
public:
    // lower up to but not including upper; lower when the range is empty.
    static int32_t randomInt(int32_t lower, int32_t upper);
    // From a towards b (b itself is not drawn).
    static double randomFloat(double a, double b);
    static double randomFloat0to1() { return randomFloat(0, 1); }
    // Whole-point offsets inside the rectangle, from its origin.
    static platform::Point randomPointInRect(const platform::Rect& rect);
    // Whole coordinates with 0 <= x < width and 0 <= y < height.
    static platform::Point randomPointInSize(const platform::Size& size);
    // One element drawn uniformly; the list must not be empty.
    template <class T>
    static const T& pick(const std::vector<T>& list) {
        return list[static_cast<size_t>(randomInt(0, static_cast<int32_t>(list.size())))];
    }
};

}  // namespace velmora
