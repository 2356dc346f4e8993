// The game's one random source.
//
// The generator is PCG32 (XSH RR), written out here so that a game number
// yields the same deal with every compiler and standard library. Changing it
// changes every numbered deal; the pinned-deal tests guard against that.
#pragma once

#include <cstdint>

namespace kolvash {

class Random {
public:
    // Seeds from the system clock, so that the next draws vary from run to run
    // and from call to call.
    void seedFromClock();
    // Puts the generator into one fixed state.
    void resetSequence();
    // Right after resetSequence: leaves a state that depends on n alone.
    void seedFromNumber(int n);
    // A value u with 0 <= u < 1, uniformly spread over 2^24 steps.
    float nextUniform();

private:
    void seed(uint64_t initState, uint64_t stream);
    uint32_t next();

    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

// A draw turned into 0..n-1 by truncating u * n. For n up to 10000 a float
// product would stay below n as well, but it rounds some products up across a
// whole number, and the double product is the one that fixes which index each
// draw gives: changing it would change numbered deals.
constexpr int indexBelow(float u, int n) {
    return static_cast<int>(static_cast<double>(u) * n);
}

inline constexpr int kLastGame = 10000;

// A game number 1..10000.
int drawGameNumber(Random& random);

} // namespace kolvash
