// The one source behind every game draw, and a second stream for cosmetic draws
// (particles, sound picks), so seeded game tests do not depend on what the screens drew.
#pragma once
#include <cstdint>
#include <vector>

namespace velmora::platform {

class RandomSource {
public:
    // The game stream and the cosmetic stream. Both start from a seed drawn from the
    // system at first use; tests seed them.
    static RandomSource& game();
    static RandomSource& cosmetic();

    explicit RandomSource(uint64_t seed);
    void seed(uint64_t seed);
    // Draws come from `values` in order (each used as the next 32-bit draw), then the
    // generator resumes. For tests that need an exact sequence.
    void script(std::vector<uint32_t> values);

    // A uniform 32-bit value.
    uint32_t next32();
    // A uniform whole number in [0, bound) without modulo bias; 0 when bound is 0.
    uint32_t uniform(uint32_t bound);

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
    std::vector<uint32_t> script_;
    size_t scriptPos_ = 0;
    uint32_t generate();
};

}  // namespace velmora::platform
