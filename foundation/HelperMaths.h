// Small numeric operations shared by every layer: every game draw (through the game
// random stream), the clamped linear map behind the balance tables, picks from lists,
// a little geometry, bit masks over a 32-bit word and a text hash.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/geometry/Geometry.h"

namespace velmora {

class HelperMaths {
public:
    using Point = platform::Point;
    using Size = platform::Size;
    using Rect = platform::Rect;

    // --- Random numbers (all drawn from platform::RandomSource::game()) ---

    // lower up to but not including upper; lower when the two are equal (nothing drawn).
    // Plain modulo of one 32-bit draw, so small remainders are very slightly favoured.
    static int32_t randomInt(int32_t lower, int32_t upper);
    // From a towards b; the final rounding to float can give b itself.
    static float randomFloat(float a, float b);
    static float randomFloat0to1();
    static float oneToMinusOne();
    static bool randomBoolean();
    // One in x; x below 2 always wins without drawing.
    static bool oneInXChance(int32_t x);

    // --- Picks from lists ---

    // -1 for an empty list.
    template <class T>
    static int32_t randomIndxFromList(const std::vector<T>& list) {
        if (list.empty()) return -1;
        return randomInt(0, static_cast<int32_t>(list.size()));
    }
    // None for an empty list; a single element is returned without drawing.
    static std::optional<std::string> pickRandomFromStrings(const std::vector<std::string>& list);
    // Up to n distinct elements without replacement, in the order drawn.
    template <class T>
    static std::vector<T> pickRandomFromArray(const std::vector<T>& list, int32_t n) {
        std::vector<T> result;
        if (list.empty() || n < 1) return result;
        std::vector<T> working = list;
        for (int32_t k = 0; k < n && !working.empty(); ++k) {
            const int32_t i = randomInt(0, static_cast<int32_t>(working.size()));
            result.push_back(std::move(working[static_cast<size_t>(i)]));
            working.erase(working.begin() + i);
        }
        return result;
    }
    template <class T>
    static std::optional<T> pickRandomFromArray(const std::vector<T>& list) {
        std::vector<T> one = pickRandomFromArray(list, 1);
        if (one.empty()) return std::nullopt;
        return std::move(one.front());
    }
    // An index drawn in proportion to the weights; the last index when the draw reaches the
    // total (or every weight is 0); -1 for an empty list.
    static int32_t pickWeightedRandomIndx(const std::vector<float>& weights);
    template <class W, class = std::enable_if_t<std::is_arithmetic_v<W> && !std::is_same_v<W, float>>>
    static int32_t pickWeightedRandomIndx(const std::vector<W>& weights) {
        return pickWeightedRandomIndx(std::vector<float>(weights.begin(), weights.end()));
    }
    // The item at the drawn index; none when the weights are empty or the items run short.
    template <class T, class W>
    static std::optional<T> pickWeightedRandom(const std::vector<T>& items, const std::vector<W>& weights) {
        const int32_t i = pickWeightedRandomIndx(weights);
        if (i < 0 || static_cast<size_t>(i) >= items.size()) return std::nullopt;
        return items[static_cast<size_t>(i)];
    }

    // --- Clamped map and small arithmetic (32-bit floats) ---

    // x mapped linearly from inMin..inMax onto outMin..outMax, clamped to the output range.
    static float map(float x, float inMin, float inMax, float outMin, float outMax);
    static float invert(float x, float min, float max);
    // (x - min) / (max - min), not clamped; 0 for an empty range.
    static float percent(float x, float min, float max);
    // x cut (or rounded, halves away from zero) to `places` decimals.
    static float toDecimalPlaces(float x, int32_t places, bool rounding);
    // 1, 1, 2, 3, 5 ... from n = 1, wrapping at 32 bits; 0 for n below 1.
    static int32_t getFibonacci(int32_t n);

    // --- Geometry ---

    static Point randomPointInRect(const Rect& rect);
    static Point randomPointInSize(const Size& size);
    // A positive angle turns from the x axis towards the y axis.
    static Point rotateAroundPoint(const Point& pivot, float angle, const Point& point);
    static float distanceSquared(const Point& a, const Point& b);
    static double angleBetweenPoints(const Point& first, const Point& second);
    static float areaOfACircle(float radius);
    static float areaOfARect(const Size& size);
    static bool circlesCollide(const Point& c1, float r1, const Point& c2, float r2);
    // The rectangle is centred on its origin and turned by the angle about it.
    static bool circleCollidingWithRect(const Rect& rect, float angle, const Point& centre, float radius);
    static Point getCGRectCenter(const Rect& rect);

    // --- Bits and hash ---

    static uint32_t bitmaskSetBit(uint32_t mask, int32_t bit);
    static uint32_t bitmaskClearBit(uint32_t mask, int32_t bit);
    static bool bitmaskIsBitSet(uint32_t mask, int32_t bit);
    // h = 31 * h + c over the UTF-16 code units of the text, wrapping at 32 bits.
    static int32_t hash(std::string_view utf8);
};

}  // namespace velmora
