// What earlier decisions proved of the deal under way, carried to the next.
//
// Play asks of one deal board after board, each a pair or a few less than one
// asked before. Two facts carry over to such a board without a search:
//
// 1. A board reached from one proved unclearable by taking free pairs is
//    unclearable too: had it a clearing order, the pairs taken and then that
//    order would clear the earlier board.
// 2. A clearing order of an earlier board that held every tile of this one
//    is mended and played: its pairs with neither tile left are dropped,
//    those with both kept in their order, and the tiles whose partner is gone
//    (two of a kind, since tiles go in pairs of one kind) are paired with each
//    other and taken as soon as both are free. When that plays to the empty
//    board, it is a clearing order of this one. Taking a pair as soon as it
//    may goes is never worse than taking it later (freedom only grows), so the
//    mending needs one playing, not one per place the pair could go in.
//
// The order the deal recorded when it was built clears its full board, and
// is mended so for any board of the deal when nothing nearer is known.
//
// Neither ever says a board cannot be cleared that can, or the other way
// round: what they do not show is left to the search.
#pragma once

#include "solver.h"
#include "tiles.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kolvash::solving {

// Pairs taken as they come free.
struct Played {
    std::vector<Step> order;
    // The pairs never both free.
    std::vector<Step> stuck;
    // Whether the board was left empty.
    bool cleared = false;
};

class Known {
public:
    // What is known of the board from the boards of its deal decided
    // before; undecided when nothing is.
    Solution recall(const Board& board);
    // The pairs of the mended order that came nearest to clearing the board
    // last recalled, when none cleared it: a hint for the search.
    const std::vector<Step>& nearlyClearing() const { return nearest_; }
    // Keeps a decided board for the next ones of its deal.
    void remember(const Board& board, const Solution& solution);
    // Keeps a clearing order of the board known from elsewhere, once it is
    // seen to clear it.
    void tell(const Board& board, const std::vector<Step>& order);

private:
    struct Cleared {
        Tiles tiles;
        std::vector<Step> order;
    };
    void startDeal(const Board& board);
    bool reachedFrom(const Tiles& earlier, const Tiles& now) const;
    std::optional<std::vector<Step>> mended(const Cleared& earlier, const Tiles& now);
    std::optional<std::vector<Step>> repaired(const Tiles& now, std::vector<Step> pairs);
    enum class Try : uint8_t { spent, worse, better };
    std::vector<int> stuckKinds(const Played& played) const;
    Try tried(const Tiles& now, const std::vector<Step>& pairs, Played& played);
    std::optional<std::vector<Step>> betterPaired(const Tiles& now, const std::vector<Step>& pairs,
                                                  Played& played);
    std::optional<std::vector<Step>>
    betterPairedTwice(const Tiles& now, const std::vector<Step>& pairs, Played& played);
    std::vector<std::vector<Step>> otherPairings(const std::vector<Step>& pairs, int kind) const;
    void keep(const Cleared& cleared);
    void keepUnclearable(const Tiles& tiles);

    // The kinds dealt: the deal whose boards these are.
    std::array<int8_t, kTiles> kinds_{};
    // Newest last, a few of each.
    std::vector<Cleared> cleared_;
    std::vector<Tiles> unclearable_;
    // The full board and the order its deal recorded, for the deal of
    // dealtKinds_, the last deal met.
    std::optional<Cleared> dealt_;
    std::array<int8_t, kTiles> dealtKinds_{};
    std::array<int8_t, kTiles> noDealKinds_{};
    bool noDealChecked_ = false;
    std::vector<Step> nearest_;
    size_t nearestStuck_ = 0;
    // Orders the decision under way may still play in mending others.
    int playingsLeft_ = 0;
};

Known& threadKnown();

} // namespace kolvash::solving
