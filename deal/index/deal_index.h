// Which deal a board comes from, told by the kinds at its positions.
//
// Every board of the game is one of the numbered deals, less the pairs taken,
// and it keeps the kinds dealt at every position, taken or not. So the kinds
// alone name the deal, and with it the clearing order its building recorded.
#pragma once

#include "deal.h"

#include <array>
#include <cstdint>

namespace kolvash {

// A 32-bit digest of the kinds at every position (FNV-1a).
constexpr uint32_t fingerprintOf(const std::array<int8_t, kTiles>& kinds) {
    uint32_t hash = 2166136261u;
    for (const int8_t kind : kinds) hash = (hash ^ static_cast<uint8_t>(kind)) * 16777619u;
    return hash;
}

// The number 1..10000 of the deal that dealt exactly these kinds, 0 when no
// deal did.
int dealOf(const std::array<int8_t, kTiles>& kinds);

} // namespace kolvash
