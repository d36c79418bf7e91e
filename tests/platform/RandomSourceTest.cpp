// The random source: reproducible seeded sequences, unbiased bounded draws and scripts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/random/RandomSource.h"

using namespace velmora::platform;

namespace {
std::vector<uint32_t> draws(RandomSource& source, int count) {
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(source.next32());
    return out;
}
}  // namespace

TEST(RandomSource, SeedGivesTheSameSequenceEverywhere) {
    RandomSource a(42);
    // PCG32 XSH RR with the customary stream; pinned so saved test seeds keep their meaning.
    EXPECT_EQ(draws(a, 6), (std::vector<uint32_t>{0xc2f57bd6, 0x6b07c4a9, 0x72b7b29b, 0x44215383, 0xf5af5ead,
                                                  0x68beb632}));
    RandomSource b(42);
    RandomSource c(43);
    auto fromB = draws(b, 100);
    EXPECT_NE(fromB, draws(c, 100));
    b.seed(42);
    EXPECT_EQ(draws(b, 100), fromB) << "reseeding restarts the sequence";
}

TEST(RandomSource, UniformOfZeroOrOneIsZeroWithoutADraw) {
    RandomSource source(1);
    source.script({7, 8});
    EXPECT_EQ(source.uniform(0), 0u);
    EXPECT_EQ(source.uniform(1), 0u);
    EXPECT_EQ(source.scriptRemaining(), 2u);
    EXPECT_EQ(source.next32(), 7u);
}

TEST(RandomSource, UniformStaysInRangeAndReachesBothEnds) {
    RandomSource source(5);
    for (uint32_t bound : {2u, 3u, 7u, 100u}) {
        std::set<uint32_t> seen;
        for (int i = 0; i < 2000; ++i) {
            uint32_t v = source.uniform(bound);
            ASSERT_LT(v, bound);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), bound) << "bound " << bound;
    }
    for (int i = 0; i < 1000; ++i) ASSERT_LT(source.uniform(0xffffffffu), 0xffffffffu);
}

TEST(RandomSource, UniformHasNoModuloBiasForALargeBound) {
    // With a plain "draw % bound" the values below 2^30 would come up three times in four.
    RandomSource source(2024);
    const uint32_t bound = (1u << 31) + 1;
    const int n = 40000;
    int low = 0;
    for (int i = 0; i < n; ++i) {
        uint32_t v = source.uniform(bound);
        ASSERT_LT(v, bound);
        if (v < (1u << 30)) ++low;
    }
    EXPECT_NEAR(static_cast<double>(low) / n, 0.5, 0.015);
}

TEST(RandomSource, ScriptIsConsumedFirstThenTheGeneratorResumes) {
    RandomSource reference(9);
    auto plain = draws(reference, 3);

    RandomSource source(9);
    source.script({3, 13, 0xffffffffu, 7});
    EXPECT_EQ(source.uniform(10), 3u) << "a scripted value below the bound comes out unchanged";
    EXPECT_EQ(source.uniform(10), 3u) << "others are taken modulo the bound";
    EXPECT_EQ(source.uniform(10), 7u) << "a draw from the biased top is drawn again";
    EXPECT_EQ(source.scriptRemaining(), 0u);
    EXPECT_EQ(draws(source, 3), plain) << "the generator did not move while the script ran";

    source.script({1, 2});
    source.seed(9);
    EXPECT_EQ(draws(source, 3), plain) << "seeding drops the rest of a script";
}

TEST(RandomSource, GameAndCosmeticAreSeparateStreams) {
    RandomSource& game = RandomSource::game();
    RandomSource& cosmetic = RandomSource::cosmetic();
    ASSERT_NE(&game, &cosmetic);
    game.seed(11);
    auto expected = draws(game, 5);
    game.seed(11);
    cosmetic.next32();  // a screen drawing sparks must not disturb the game's sequence
    cosmetic.uniform(50);
    EXPECT_EQ(draws(game, 5), expected);
}
