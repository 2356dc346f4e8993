// A set of board positions as 136 bits, and the layout read as bit masks: the
// form the search keeps its boards in.
#pragma once

#include "layout.h"

#include <array>
#include <bit>
#include <cstdint>

namespace kolvash::solving {

struct Tiles {
    std::array<uint64_t, 3> words{};

    constexpr bool has(int p) const { return (words[p >> 6] >> (p & 63)) & 1; }
    constexpr void add(int p) { words[p >> 6] |= uint64_t{1} << (p & 63); }
    constexpr void remove(int p) { words[p >> 6] &= ~(uint64_t{1} << (p & 63)); }
    // Takes the lowest position out of a set that is not empty.
    constexpr int takeFirst() {
        const int w = words[0] != 0 ? 0 : words[1] != 0 ? 1 : 2;
        const int p = w * 64 + std::countr_zero(words[w]);
        words[w] &= words[w] - 1;
        return p;
    }
    constexpr bool empty() const { return (words[0] | words[1] | words[2]) == 0; }
    constexpr bool meets(const Tiles& other) const {
        return (words[0] & other.words[0]) | (words[1] & other.words[1]) |
               (words[2] & other.words[2]);
    }
    // Whether every position of this set is in `other` too.
    constexpr bool within(const Tiles& other) const {
        return ((words[0] & ~other.words[0]) | (words[1] & ~other.words[1]) |
                (words[2] & ~other.words[2])) == 0;
    }
    // The positions of this set that `other` does not hold.
    constexpr Tiles without(const Tiles& other) const {
        return {
            {words[0] & ~other.words[0], words[1] & ~other.words[1], words[2] & ~other.words[2]}};
    }
    constexpr Tiles operator&(const Tiles& other) const {
        return {{words[0] & other.words[0], words[1] & other.words[1], words[2] & other.words[2]}};
    }
    friend constexpr bool operator==(const Tiles&, const Tiles&) = default;

    // Calls f(p) for every position in the set, in ascending order.
    template <typename F>
    void forEach(F f) const {
        for (int w = 0; w < 3; ++w)
            for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
                f(w * 64 + std::countr_zero(bits));
    }
};

namespace detail {

constexpr std::array<Tiles, kTiles> makeResting() {
    std::array<Tiles, kTiles> t{};
    for (int p = 0; p < kTiles; ++p)
        for (const int16_t q : above[p])
            if (q != kNoTile) t[p].add(q);
    return t;
}

// Positions are numbered from the bottom, so everything resting on p has a
// higher number and is done before p when going down.
constexpr std::array<Tiles, kTiles> makeAllAbove() {
    std::array<Tiles, kTiles> t{};
    for (int p = kTiles - 1; p >= 0; --p)
        for (const int16_t q : above[p])
            if (q != kNoTile) {
                t[p].add(q);
                for (int w = 0; w < 3; ++w) t[p].words[w] |= t[q].words[w];
            }
    return t;
}

} // namespace detail

// The positions resting directly on p.
inline constexpr std::array<Tiles, kTiles> kResting = detail::makeResting();
// Every position above p: those resting on it, those resting on them, and so
// on up the stack.
inline constexpr std::array<Tiles, kTiles> kAllAbove = detail::makeAllAbove();

// Whether the tile at p, one of `present`, may be taken: the board's rule.
inline bool isFreeAmong(const Tiles& present, int p) {
    if (present.meets(kResting[p])) return false;
    if (rowEnd[p] != RowEnd::inside) return true;
    return !(present.has(p - 1) && present.has(p + 1));
}

// The set of positions a board holds.
template <typename PresentArray>
Tiles tilesOf(const PresentArray& present) {
    Tiles tiles;
    for (int p = 0; p < kTiles; ++p)
        if (present[p]) tiles.add(p);
    return tiles;
}

} // namespace kolvash::solving
