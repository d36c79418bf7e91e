// HelperMaths: draws, picks, the clamped map, geometry, bits and hash.
#include "foundation/HelperMaths.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/TextCodec.h"
#include "platform/random/RandomSource.h"

namespace velmora {

namespace {

platform::RandomSource& source() {
    return platform::RandomSource::game();
}

// A double cut toward zero into 0..UINT32_MAX (NaN gives 0), so no conversion is undefined.
uint32_t toUnsigned32(double v) {
    if (!(v > 0)) return 0;
    if (v >= 4294967295.0) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(v);
}

// A double cut toward zero into the int32 range (NaN gives 0).
int32_t toInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

uint32_t bitFor(int32_t bit) {
    // The bit number modulo 32, kept in 0..31 for negative numbers too.
    return uint32_t{1} << static_cast<uint32_t>(((bit % 32) + 32) % 32);
}

}  // namespace

int32_t HelperMaths::randomInt(int32_t lower, int32_t upper) {
    const uint32_t d = static_cast<uint32_t>(upper) - static_cast<uint32_t>(lower);
    if (d == 0) return lower;
    const uint32_t r = source().next32();
    return static_cast<int32_t>(static_cast<uint32_t>(lower) + r % d);
}

float HelperMaths::randomFloat(float a, float b) {
    const double t = static_cast<double>(source().next32()) * 0x1p-32;
    const float d = b - a;
    return static_cast<float>(std::fma(t, static_cast<double>(d), static_cast<double>(a)));
}

float HelperMaths::randomFloat0to1() {
    return randomFloat(0.0f, 1.0f);
}

float HelperMaths::oneToMinusOne() {
    return randomFloat(0.0f, 2.0f) - 1.0f;
}

bool HelperMaths::randomBoolean() {
    return randomFloat0to1() < 0.5f;
}

bool HelperMaths::oneInXChance(int32_t x) {
    if (x < 2) return true;
    return randomInt(0, x) == x / 2;
}

std::optional<std::string> HelperMaths::pickRandomFromStrings(const std::vector<std::string>& list) {
    if (list.empty()) return std::nullopt;
    if (list.size() == 1) return list.front();
    return list[static_cast<size_t>(randomInt(0, static_cast<int32_t>(list.size())))];
}

int32_t HelperMaths::pickWeightedRandomIndx(const std::vector<float>& weights) {
    if (weights.empty()) return -1;
    float total = 0;
    for (float w : weights) total += w;
    const float r = randomFloat(0.0f, total);
    const auto count = static_cast<int32_t>(weights.size());
    int32_t candidate = count;
    float running = 0;
    for (int32_t i = 0; i < count; ++i) {
        running += weights[static_cast<size_t>(i)];
        if (r < running) {
            candidate = i;
            break;
        }
    }
    return std::min(candidate, count - 1);
}

float HelperMaths::map(float x, float inMin, float inMax, float outMin, float outMax) {
    if (x < inMin) return outMin;
    if (x > inMax) return outMax;
    if (outMin == outMax) return outMin;
    const float fraction = (x - inMin) / (inMax - inMin);
    float v = std::fmaf(fraction, outMax - outMin, outMin);
    // fmin/fmax rather than std::clamp: 0/0 above must end as the range's low end, as it
    // would through max-then-min with NaN ignored.
    if (outMin < outMax) {
        v = std::fmin(std::fmax(v, outMin), outMax);
    } else {
        v = std::fmin(std::fmax(v, outMax), outMin);
    }
    return v;
}

float HelperMaths::invert(float x, float min, float max) {
    return max - x + min;
}

float HelperMaths::percent(float x, float min, float max) {
    if (max == min) return 0;
    return (x - min) / (max - min);
}

float HelperMaths::toDecimalPlaces(float x, int32_t places, bool rounding) {
    // Beyond nine places the factor leaves the 32-bit range the cut below works in.
    int32_t factor = 1;
    for (int32_t i = 0; i < std::min(places, 9); ++i) factor *= 10;
    float v = static_cast<float>(factor) * x;
    if (rounding) v = std::round(v);
    // A value that does not fit a 32-bit integer has no decimals left to cut.
    if (std::isnan(v) || v >= 2147483648.0f || v < -2147483648.0f) return x;
    const auto whole = static_cast<int32_t>(v);
    return static_cast<float>(whole) / static_cast<float>(factor);
}

int32_t HelperMaths::getFibonacci(int32_t n) {
    if (n < 1) return 0;
    uint32_t previous = 0;
    uint32_t current = 1;
    for (int32_t i = 1; i < n; ++i) {
        const uint32_t next = previous + current;
        previous = current;
        current = next;
    }
    return static_cast<int32_t>(current);
}

HelperMaths::Point HelperMaths::randomPointInRect(const Rect& rect) {
    const uint32_t w = toUnsigned32(std::fabs(rect.size.width));
    const uint32_t h = toUnsigned32(std::fabs(rect.size.height));
    const double x = rect.origin.x + source().uniform(w);
    const double y = rect.origin.y + source().uniform(h);
    return {x, y};
}

HelperMaths::Point HelperMaths::randomPointInSize(const Size& size) {
    const int32_t x = randomInt(0, toInt32(size.width));
    const int32_t y = randomInt(0, toInt32(size.height));
    return {static_cast<double>(x), static_cast<double>(y)};
}

HelperMaths::Point HelperMaths::rotateAroundPoint(const Point& pivot, float angle, const Point& point) {
    const auto s = static_cast<float>(std::sin(static_cast<double>(angle)));
    const auto c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const double dx = point.x - pivot.x;
    const double dy = point.y - pivot.y;
    const auto offsetX = static_cast<float>(dx * c - dy * s);
    const auto offsetY = static_cast<float>(dx * s + dy * c);
    return {pivot.x + offsetX, pivot.y + offsetY};
}

float HelperMaths::distanceSquared(const Point& a, const Point& b) {
    const auto dx = static_cast<float>(b.x - a.x);
    const auto dy = static_cast<float>(b.y - a.y);
    return dx * dx + dy * dy;
}

double HelperMaths::angleBetweenPoints(const Point& first, const Point& second) {
    return std::atan2(static_cast<float>(second.y - first.y), static_cast<float>(second.x - first.x));
}

float HelperMaths::areaOfACircle(float radius) {
    return static_cast<float>(radius * 3.141592653589793 * radius);
}

float HelperMaths::areaOfARect(const Size& size) {
    return static_cast<float>(size.width * size.height);
}

bool HelperMaths::circlesCollide(const Point& c1, float r1, const Point& c2, float r2) {
    const double dx = c2.x - c1.x;
    const double dy = c2.y - c1.y;
    const double distance = dx * dx + dy * dy;
    const double radii = std::trunc(static_cast<double>(r1 * r1)) + std::trunc(static_cast<double>(r2 * r2));
    return distance < radii;
}

bool HelperMaths::circleCollidingWithRect(const Rect& rect, float angle, const Point& centre, float radius) {
    const double s = std::sin(static_cast<double>(angle));
    const double c = std::cos(static_cast<double>(angle));
    const double x = rect.origin.x;
    const double y = rect.origin.y;
    const double dx = centre.x - x;
    const double dy = centre.y - y;
    const auto px = static_cast<float>(x + c * dx - s * dy);
    const auto py = static_cast<float>(y + s * dx + c * dy);
    const auto w = static_cast<float>(rect.size.width);
    const auto h = static_cast<float>(rect.size.height);
    const float left = static_cast<float>(x) - w / 2;
    const float top = static_cast<float>(y) - h / 2;
    const float nx = std::fmin(std::fmax(px, left), left + w);
    const float ny = std::fmin(std::fmax(py, top), top + h);
    const float ex = px - nx;
    const float ey = py - ny;
    return ex * ex + ey * ey < radius * radius;
}

HelperMaths::Point HelperMaths::getCGRectCenter(const Rect& rect) {
    return {rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2};
}

uint32_t HelperMaths::bitmaskSetBit(uint32_t mask, int32_t bit) {
    return mask | bitFor(bit);
}

uint32_t HelperMaths::bitmaskClearBit(uint32_t mask, int32_t bit) {
    return mask & ~bitFor(bit);
}

bool HelperMaths::bitmaskIsBitSet(uint32_t mask, int32_t bit) {
    return (mask & bitFor(bit)) != 0;
}

int32_t HelperMaths::hash(std::string_view utf8) {
    uint32_t h = 0;
    for (char16_t unit : TextCodec::toUtf16(utf8)) h = 31u * h + unit;
    return static_cast<int32_t>(h);
}

}  // namespace velmora
