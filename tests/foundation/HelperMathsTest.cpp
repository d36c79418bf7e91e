// HelperMaths: scripted draws, picks, the clamped map, small arithmetic, geometry, bits, hash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/HelperMaths.h"
#include "platform/random/RandomSource.h"

namespace velmora {
namespace {

using platform::Point;
using platform::Rect;
using platform::Size;

class HelperMathsTest : public ::testing::Test {
protected:
    void SetUp() override { random().seed(42); }
    void TearDown() override { random().seed(42); }
    static platform::RandomSource& random() { return platform::RandomSource::game(); }
    // A draw after the script is spent comes from the generator; a marker value shows
    // whether a call drew at all.
    static bool scriptUntouched(uint32_t marker) { return random().next32() == marker; }
};

// --- randomInt ---

TEST_F(HelperMathsTest, RandomIntIsLowerPlusDrawModuloRange) {
    struct Case {
        int32_t lower, upper;
        uint32_t draw;
        int32_t expected;
    };
    const Case cases[] = {
        {3, 8, 0, 3},
        {3, 8, 4, 7},
        {3, 8, 5, 3},
        {3, 8, 0xFFFFFFFF, 3 + static_cast<int32_t>(0xFFFFFFFFu % 5)},
        {0, 1, 123456, 0},
        {-10, -5, 7, -8},
        // The widest range wraps in unsigned arithmetic instead of overflowing.
        {INT32_MIN, INT32_MAX, 0xFFFFFFFE, INT32_MAX - 1},
    };
    for (const Case& c : cases) {
        random().script({c.draw});
        EXPECT_EQ(HelperMaths::randomInt(c.lower, c.upper), c.expected)
            << c.lower << ".." << c.upper << " draw " << c.draw;
    }
}

TEST_F(HelperMathsTest, RandomIntWithEqualBoundsDrawsNothing) {
    random().script({777});
    EXPECT_EQ(HelperMaths::randomInt(5, 5), 5);
    EXPECT_TRUE(scriptUntouched(777));
}

TEST_F(HelperMathsTest, RandomIntStaysInRangeOverManyDraws) {
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = HelperMaths::randomInt(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
    }
}

// --- randomFloat and friends ---

TEST_F(HelperMathsTest, RandomFloatScalesTheDrawAndCanReachTheUpperEnd) {
    random().script({0, 0x80000000u, 0xFFFFFFFFu});
    EXPECT_EQ(HelperMaths::randomFloat(2.0f, 4.0f), 2.0f);
    EXPECT_EQ(HelperMaths::randomFloat(2.0f, 4.0f), 3.0f);
    // t = 1 - 2^-32 rounds to the upper end in float.
    EXPECT_EQ(HelperMaths::randomFloat(2.0f, 4.0f), 4.0f);
}

TEST_F(HelperMathsTest, RandomFloat0to1ReturnsExactlyOneAtTheTopOfTheDrawRange) {
    // t >= 1 - 2^-25 rounds to 1; just below rounds under 1.
    random().script({0xFFFFFF80u, 0xFFFFFF7Fu});
    EXPECT_EQ(HelperMaths::randomFloat0to1(), 1.0f);
    EXPECT_LT(HelperMaths::randomFloat0to1(), 1.0f);
}

TEST_F(HelperMathsTest, OneToMinusOneAndRandomBoolean) {
    random().script({0, 0x80000000u});
    EXPECT_EQ(HelperMaths::oneToMinusOne(), -1.0f);
    EXPECT_EQ(HelperMaths::oneToMinusOne(), 0.0f);
    random().script({0x7FFFFF00u, 0x80000000u});
    EXPECT_TRUE(HelperMaths::randomBoolean());
    EXPECT_FALSE(HelperMaths::randomBoolean());
}

TEST_F(HelperMathsTest, OneInXChance) {
    for (int32_t x : {1, 0, -3}) {
        random().script({999});
        EXPECT_TRUE(HelperMaths::oneInXChance(x)) << x;
        EXPECT_TRUE(scriptUntouched(999)) << "x below 2 must not draw";
    }
    random().script({1, 0, 2, 3});  // x = 2 wins on a draw giving 1; x = 4 wins on 2
    EXPECT_TRUE(HelperMaths::oneInXChance(2));
    EXPECT_FALSE(HelperMaths::oneInXChance(2));
    EXPECT_TRUE(HelperMaths::oneInXChance(4));
    EXPECT_FALSE(HelperMaths::oneInXChance(4));
}

// --- Picks ---

TEST_F(HelperMathsTest, PicksFromEmptyListsGiveNone) {
    const std::vector<int> empty;
    EXPECT_EQ(HelperMaths::randomIndxFromList(empty), -1);
    EXPECT_FALSE(HelperMaths::pickRandomFromArray(empty).has_value());
    EXPECT_TRUE(HelperMaths::pickRandomFromArray(empty, 3).empty());
    EXPECT_FALSE(HelperMaths::pickRandomFromStrings({}).has_value());
    EXPECT_TRUE(HelperMaths::pickRandomFromArray(std::vector<int>{1, 2}, 0).empty());
}

TEST_F(HelperMathsTest, PickRandomFromStringsReturnsASingleElementWithoutDrawing) {
    random().script({31});
    EXPECT_EQ(HelperMaths::pickRandomFromStrings({"only"}), "only");
    EXPECT_TRUE(scriptUntouched(31));
    random().script({4});
    EXPECT_EQ(HelperMaths::pickRandomFromStrings({"a", "b", "c"}), "b");
}

TEST_F(HelperMathsTest, PickRandomFromArrayDrawsWithoutReplacementInDrawOrder) {
    const std::vector<std::string> list = {"a", "b", "c"};
    // Working lists: a b c -> draw 2 picks c; a b -> draw 0 picks a; b -> draw picks b.
    random().script({2, 0, 5});
    EXPECT_EQ(HelperMaths::pickRandomFromArray(list, 5), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c"}));
    random().script({1});
    EXPECT_EQ(HelperMaths::pickRandomFromArray(list), "b");
}

TEST_F(HelperMathsTest, PickWeightedRandomIndx) {
    struct Case {
        std::vector<float> weights;
        uint32_t draw;
        int32_t expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 2},  // nothing qualifies: the last index
        {{0, 1}, 0, 1},
        {{0, 1}, 0xFFFFFFFFu, 1},
        {{1, 0}, 0, 0},
        {{1, 0}, 0xFFFFFFFFu, 1},     // the draw rounds up to the total: the last index
        {{1, 2, 1}, 0x3FFFF000u, 0},  // r just under 1
        {{1, 2, 1}, 0x40000000u, 1},  // r = 1
        {{1, 2, 1}, 0xC0000000u, 2},  // r = 3
        {{}, 0, -1},
    };
    for (const Case& c : cases) {
        random().script({c.draw});
        EXPECT_EQ(HelperMaths::pickWeightedRandomIndx(c.weights), c.expected) << "draw " << c.draw;
    }
    random().script({0x40000000u});
    EXPECT_EQ(HelperMaths::pickWeightedRandomIndx(std::vector<int>{1, 2, 1}), 1);
}

TEST_F(HelperMathsTest, PickWeightedRandomGivesNoneInsteadOfReadingOutsideTheItems) {
    EXPECT_FALSE(
        (HelperMaths::pickWeightedRandom(std::vector<std::string>{"a"}, std::vector<float>{}).has_value()));
    random().script({0xFFFFFFF0u});  // picks the third weight; only two items
    EXPECT_FALSE(
        (HelperMaths::pickWeightedRandom(std::vector<std::string>{"a", "b"}, std::vector<float>{1, 1, 1})
             .has_value()));
    random().script({0x80000000u});
    EXPECT_EQ(HelperMaths::pickWeightedRandom(std::vector<std::string>{"a", "b"}, std::vector<float>{1, 1}),
              "b");
}

// --- Clamped map and small arithmetic ---

TEST(HelperMapsTest, MapClampsAndRunsEitherWay) {
    struct Case {
        float x, inMin, inMax, outMin, outMax, expected;
    };
    const Case cases[] = {
        {5, 0, 10, 100, 0, 50}, {-1, 0, 10, 100, 0, 100},  {11, 0, 10, 100, 0, 0}, {0, 0, 10, 100, 0, 100},
        {10, 0, 10, 100, 0, 0}, {2.5f, 0, 10, 0, 100, 25}, {3, 0, 10, 7, 7, 7},  // equal outputs
        {5, 10, 0, 1, 2, 1},   // input range given high to low: below 10 gives outMin
        {10, 10, 0, 1, 2, 2},  // otherwise outMax
        {3, 3, 3, 9, 4, 4},    // 0/0: the smaller of the outputs
        {3, 3, 3, 4, 9, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HelperMaths::map(c.x, c.inMin, c.inMax, c.outMin, c.outMax), c.expected)
            << c.x << " on " << c.inMin << ".." << c.inMax << " onto " << c.outMin << ".." << c.outMax;
    }
}

TEST(HelperMapsTest, InvertAndPercent) {
    EXPECT_EQ(HelperMaths::invert(2, 0, 10), 8);
    EXPECT_EQ(HelperMaths::invert(7, 5, 9), 7);
    EXPECT_EQ(HelperMaths::percent(15, 10, 20), 0.5f);
    EXPECT_EQ(HelperMaths::percent(30, 10, 20), 2.0f);  // not clamped
    EXPECT_EQ(HelperMaths::percent(30, 10, 10), 0.0f);
}

TEST(HelperMapsTest, ToDecimalPlaces) {
    struct Case {
        float x;
        int32_t places;
        bool rounding;
        float expected;
    };
    const Case cases[] = {
        {3.14159f, 2, false, 3.14f},
        {3.14159f, 2, true, 3.14f},
        {2.5f, 0, true, 3.0f},
        {-1.5f, 0, true, -2.0f},
        {1.999f, 0, false, 1.0f},
        {-1.999f, 0, false, -1.0f},
        {2.675f, -3, false, 2.0f},
        {0.126f, 2, true, 0.13f},
        // Too large for a 32-bit cut: the value comes back as it was.
        {3.0e9f, 2, false, 3.0e9f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(HelperMaths::toDecimalPlaces(c.x, c.places, c.rounding), c.expected)
            << c.x << " places " << c.places << " rounding " << c.rounding;
    }
}

TEST(HelperMapsTest, FibonacciWrapsAt32Bits) {
    EXPECT_EQ(HelperMaths::getFibonacci(0), 0);
    EXPECT_EQ(HelperMaths::getFibonacci(-4), 0);
    EXPECT_EQ(HelperMaths::getFibonacci(1), 1);
    EXPECT_EQ(HelperMaths::getFibonacci(2), 1);
    EXPECT_EQ(HelperMaths::getFibonacci(10), 55);
    EXPECT_EQ(HelperMaths::getFibonacci(46), 1836311903);
    // F(47) = 2971215073 does not fit: it wraps to a negative 32-bit value.
    EXPECT_EQ(HelperMaths::getFibonacci(47), static_cast<int32_t>(2971215073u));
}

// --- Geometry ---

TEST_F(HelperMathsTest, RandomPointsComeFromTheRectangleAndSize) {
    random().script({7, 3});
    const Point p = HelperMaths::randomPointInRect({{10, 20}, {-30, 5.9}});  // extents 30 and 5
    EXPECT_EQ(p, (Point{17, 23}));
    random().script({7, 3});
    const Point q = HelperMaths::randomPointInSize({5.9, 2});
    EXPECT_EQ(q, (Point{2, 1}));
}

TEST(HelperGeometryTest, RotateDistanceAngleAreas) {
    const Point r = HelperMaths::rotateAroundPoint({1, 1}, static_cast<float>(M_PI / 2), {2, 1});
    EXPECT_NEAR(r.x, 1, 1e-6);
    EXPECT_NEAR(r.y, 2, 1e-6);
    EXPECT_EQ(HelperMaths::distanceSquared({1, 2}, {4, 6}), 25.0f);
    EXPECT_NEAR(HelperMaths::angleBetweenPoints({0, 0}, {0, 1}), M_PI / 2, 1e-6);
    EXPECT_NEAR(HelperMaths::angleBetweenPoints({0, 0}, {-1, 0}), M_PI, 1e-6);
    EXPECT_FLOAT_EQ(HelperMaths::areaOfACircle(2), static_cast<float>(4 * M_PI));
    EXPECT_EQ(HelperMaths::areaOfARect({3, 4}), 12.0f);
    EXPECT_EQ(HelperMaths::getCGRectCenter({{10, 20}, {4, 6}}), (Point{12, 23}));
}

TEST(HelperGeometryTest, CirclesCollideUsesWholeSquaredRadii) {
    // The squared distance is compared with r1^2 + r2^2 (not (r1 + r2)^2).
    EXPECT_TRUE(HelperMaths::circlesCollide({0, 0}, 1, {1.4, 0}, 1));
    EXPECT_FALSE(HelperMaths::circlesCollide({0, 0}, 1, {1.5, 0}, 1));
    // 1.5^2 = 2.25 is cut to 2 on each side: a squared distance of 4 no longer collides.
    EXPECT_FALSE(HelperMaths::circlesCollide({0, 0}, 1.5f, {2, 0}, 1.5f));
    EXPECT_TRUE(HelperMaths::circlesCollide({0, 0}, 1.5f, {1.99, 0}, 1.5f));
}

TEST(HelperGeometryTest, CircleCollidingWithRect) {
    const Rect rect{{0, 0}, {10, 10}};
    EXPECT_TRUE(HelperMaths::circleCollidingWithRect(rect, 0, {5.5, 0}, 1));
    EXPECT_FALSE(HelperMaths::circleCollidingWithRect(rect, 0, {7, 0}, 1));
    EXPECT_TRUE(HelperMaths::circleCollidingWithRect(rect, 0, {0, -5.5}, 1));
    EXPECT_FALSE(HelperMaths::circleCollidingWithRect(rect, 0, {0, 7}, 1));
    // A long thin rectangle turned a quarter turn reaches along the other axis.
    const Rect thin{{0, 0}, {20, 2}};
    EXPECT_FALSE(HelperMaths::circleCollidingWithRect(thin, 0, {0, 9}, 1));
    EXPECT_TRUE(HelperMaths::circleCollidingWithRect(thin, static_cast<float>(M_PI / 2), {0, 9}, 1));
}

// --- Bits and hash ---

TEST(HelperBitsTest, BitNumbersWrapModulo32) {
    EXPECT_EQ(HelperMaths::bitmaskSetBit(0, 33), 2u);
    EXPECT_EQ(HelperMaths::bitmaskSetBit(0, 31), 0x80000000u);
    EXPECT_EQ(HelperMaths::bitmaskSetBit(0, -1), 0x80000000u);
    EXPECT_EQ(HelperMaths::bitmaskClearBit(0xFFFFFFFFu, 32), 0xFFFFFFFEu);
    EXPECT_TRUE(HelperMaths::bitmaskIsBitSet(4, 34));
    EXPECT_FALSE(HelperMaths::bitmaskIsBitSet(4, 1));
}

TEST(HelperBitsTest, HashOverUtf16CodeUnits) {
    EXPECT_EQ(HelperMaths::hash("abc"), 96354);
    EXPECT_EQ(HelperMaths::hash(""), 0);
    EXPECT_EQ(HelperMaths::hash("\xC3\xA9"), 0xE9);  // é is one code unit
    // U+1F600 is the surrogate pair D83D DE00.
    EXPECT_EQ(HelperMaths::hash("\xF0\x9F\x98\x80"), static_cast<int32_t>(31u * 0xD83Du + 0xDE00u));
    // Long texts wrap at 32 bits without overflow.
    const std::string longText(100, 'z');
    uint32_t expected = 0;
    for (char c : longText) expected = 31u * expected + static_cast<unsigned char>(c);
    EXPECT_EQ(HelperMaths::hash(longText), static_cast<int32_t>(expected));
}

}  // namespace
}  // namespace velmora
