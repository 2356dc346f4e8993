#include "deal_index.h"

#include "random.h"

namespace kolvash {
namespace {

constexpr std::array<uint32_t, kLastGame> kFingerprints{
#include "deal_fingerprints.inc"
};

} // namespace

// Two deals may share a fingerprint, so each deal that matches is dealt
// again and compared.
int dealOf(const std::array<int8_t, kTiles>& kinds) {
    const uint32_t fingerprint = fingerprintOf(kinds);
    for (int i = 0; i < kLastGame; ++i)
        if (kFingerprints[i] == fingerprint && dealGame(i + 1).kinds == kinds) return i + 1;
    return 0;
}

} // namespace kolvash
