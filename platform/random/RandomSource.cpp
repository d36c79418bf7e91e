// PCG32 (permuted congruential generator, XSH RR output) with scripted draws for tests,
// and the two process-wide streams.
#include "platform/random/RandomSource.h"

#include <random>
#include <utility>

namespace velmora::platform {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// The generator's stream: any odd increment works; this is PCG's customary default.
constexpr uint64_t kStreamIncrement = 1442695040888963407ULL;

uint64_t systemSeed() {
    std::random_device device;
    uint64_t high = device();
    uint64_t low = device();
    return (high << 32) ^ low;
}

}  // namespace

RandomSource& RandomSource::game() {
    static RandomSource source(systemSeed());
    return source;
}

RandomSource& RandomSource::cosmetic() {
    static RandomSource source(systemSeed());
    return source;
}

RandomSource::RandomSource(uint64_t seedValue) {
    seed(seedValue);
}

void RandomSource::seed(uint64_t seedValue) {
    inc_ = kStreamIncrement | 1u;
    state_ = 0;
    generate();
    state_ += seedValue;
    generate();
    script_.clear();
    scriptPos_ = 0;
}

void RandomSource::script(std::vector<uint32_t> values) {
    script_ = std::move(values);
    scriptPos_ = 0;
}

uint32_t RandomSource::generate() {
    uint64_t old = state_;
    state_ = old * kMultiplier + inc_;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

uint32_t RandomSource::next32() {
    if (scriptPos_ < script_.size()) {
        uint32_t value = script_[scriptPos_++];
        if (scriptPos_ == script_.size()) {
            script_.clear();
            scriptPos_ = 0;
        }
        return value;
    }
    return generate();
}

uint32_t RandomSource::uniform(uint32_t bound) {
    if (bound < 2) return 0;
    // The largest multiple of `bound` that fits in 2^32: draws at or above it would favour
    // the low results, so they are drawn again.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % bound);
    for (;;) {
        uint32_t draw = next32();
        if (draw < limit) return draw % bound;
    }
}

}  // namespace velmora::platform
