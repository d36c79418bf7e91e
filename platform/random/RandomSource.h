// The one source behind every game draw, and a second stream for cosmetic draws
// (particles, sound picks), so seeded game tests do not depend on what the screens drew.
// Each stream belongs to the main thread; neither takes a lock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::platform {

class RandomSource {
public:
    // The game stream and the cosmetic stream. Both start from a seed drawn from the
    // system at first use; tests seed them.
    static RandomSource& game();
    static RandomSource& cosmetic();

    // PCG32 (XSH RR): the same seed gives the same sequence on every machine.
    explicit RandomSource(uint64_t seed);
    // Restarts the sequence from `seed` and drops any script not yet used.
    void seed(uint64_t seed);
    // Draws come from `values` in order (each used as the next 32-bit draw), then the
    // generator resumes. For tests that need an exact sequence: a scripted value below
    // the bound of uniform() comes out of it unchanged.
    void script(std::vector<uint32_t> values);
    // Scripted draws not yet used.
    size_t scriptRemaining() const { return script_.size() - scriptPos_; }

    // A uniform 32-bit value.
    uint32_t next32();
    // A uniform whole number in [0, bound) without modulo bias; 0 without a draw when
    // bound is 0 or 1. A draw from the biased top of the 32-bit range is thrown away and
    // drawn again, and the rest are taken modulo the bound.
    uint32_t uniform(uint32_t bound);

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
    std::vector<uint32_t> script_;
    size_t scriptPos_ = 0;
    uint32_t generate();
};

}  // namespace velmora::platform
