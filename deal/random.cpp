/*
 * Produces the random draws behind every deal. Each seeding method goes through seed, which
 * overwrites both fields, so nothing of an earlier sequence survives; next then advances the
 * state, and nextUniform turns its output into a fraction.
 */
#include "random.h"

#include <atomic>
#include <chrono>

namespace kolvash {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kFixedState = 0x853c49e6748fea9bULL;
constexpr uint64_t kFixedStream = 0xda3e39cb94b95bdbULL;
constexpr uint64_t kNumberStream = 0x4b6f6c7661736823ULL;

// SplitMix64's finaliser spreads neighbouring game numbers apart before they
// become PCG seeds.
constexpr uint64_t mix(uint64_t z) {
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

void Random::seed(uint64_t initState, uint64_t stream) {
    state_ = 0;
    // The low bit keeps the increment odd, which the generator needs to run through its full
    // period.
    increment_ = (stream << 1U) | 1U;
    next();
    state_ += initState;
    next();
}

uint32_t Random::next() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<uint32_t>(old >> 59U);
    // The mask matters when rot is 0: a shift by 32 would be undefined, while 32 & 31 gives 0.
    return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

void Random::seedFromClock() {
    // Two calls within one clock tick still differ by the counter.
    static std::atomic<uint64_t> calls{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    seed(mix(ticks ^ mix(++calls)), kFixedStream);
}

void Random::resetSequence() {
    seed(kFixedState, kFixedStream);
}

void Random::seedFromNumber(int n) {
    seed(mix(static_cast<uint16_t>(n)), kNumberStream);
}

float Random::nextUniform() {
    // The 24 bits kept fit a float exactly, so nothing rounds up to 1: the largest value is
    // 16777215 / 2^24.
    return static_cast<float>(next() >> 8U) * 0x1p-24F;
}

int drawGameNumber(Random& random) {
    return indexBelow(random.nextUniform(), kLastGame) + 1;
}

} // namespace kolvash
