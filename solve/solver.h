// Whether a board can still be cleared, and one order that clears it.
//
// The engine knows every tile, so this is the full-information question: is
// there an order of free pairs that empties the board? The search is exact.
// It takes a shortcut only where a rule proves that nothing is lost, and it
// answers "undecided" when its node budget runs out, never a guess.
//
// How it searches: rather than over orders of pairs, over how the four tiles
// of each kind are paired. Once every kind's pairing is fixed, the order no
// longer matters (rule 4), so the search settles one kind's pairing at a
// time, trying all three, and takes every pair it may as it goes.
//
// The rules it relies on, and why each is sound:
//
// 1. Freedom only grows. Taking tiles away never covers a tile and never
//    puts a neighbour back beside it, so a free tile stays free until it is
//    taken. Hence, if an order clears a board, the same order with some of
//    its pairs taken out and done first still clears it, provided those
//    pairs are free at the start: every other pair is free at its turn on a
//    board that holds fewer tiles than the original did at that turn.
// 2. Both tiles of a kind left, both free: take them now. Tiles go in pairs
//    of one kind, so a kind has four tiles on the board, two or none, and any
//    clearing order takes these two together at some turn; by rule 1 that
//    pair can go first.
// 3. All four tiles of a kind free: take both its pairs now, paired either
//    way. Any clearing order takes the four in two pairs; by rule 1 those can
//    go first, and once all four are free the pairing makes no difference.
// 4. A settled pairing: the search has chosen which tiles of a kind go
//    together, and explores only orders that keep to it (the other pairings
//    are explored beside it). Such a pair, once both its tiles are free, is
//    taken at once, by the argument of rule 2. The search is complete: a
//    clearing order pairs every kind somehow, and whichever kind the search
//    settles, it tries all three pairings. When no pair can be taken and no
//    open kind has two free tiles, no first pair exists.
// 5. A board already found unclearable, with the same pairings chosen on the
//    way, is not searched again. What it records is a fact about the kinds
//    dealt, the tiles present and those choices alone (no clearing order
//    keeps to them), however the search came there; so it holds in a later
//    search of a board with the same kind at every position, as play and
//    kolvash-grade ask one after another of one deal, and it is kept for
//    those.
// 6. The looser game. Let the pairs already fixed (kinds with two left,
//    settled pairings) go as pairs, both free, and let a tile of a kind still
//    open go alone once free, when another tile of its kind is free too or
//    already gone. Every clearing order that keeps to the settled pairings
//    plays in this game as well (a pair's two tiles one after the other), so
//    if it cannot empty the board, neither can the real one. Since freedom
//    only grows, taking whatever may go until nothing may decides it. The
//    same game with one kind held to one pairing rules that pairing out when
//    it cannot empty the board; what is ruled out stays out below, since the
//    looser game reaches every board the search goes on to. A kind left with
//    one pairing is settled without a branch. What the looser game ends in
//    does not depend on the order tiles go in (what may go once may go
//    later), so a game with a pairing held starts from the longest opening
//    of a game already played that keeps to it, and needs no playing at all
//    when a game that emptied the board kept to it throughout.
// 7. A kind with an odd number of tiles left can never go.
//
// Which kind is settled first, and which pairing is tried first, changes only
// how fast an answer comes, never the answer: kinds with the fewest pairings
// left, then more free tiles and pairs that free more tiles, come first. A
// kind with fewer than two free tiles is settled only by a full search that
// has met ten dead ends, most likely proving that no order exists: what a
// settled pairing rules out below then matters more than a pair taken at
// once. Such a search settles first, among kinds with as many pairings
// left, the kind whose pairings it has ruled out most often so far (a dead
// end for want of any pairing of it counting as ten): its pairing matters to
// many others, and dead ends come sooner. The search stays complete by rule
// 4 whichever kind it settles, and it still stops where no open kind has two
// free tiles, since no first pair exists there. A quick search that rules
// out nothing ahead runs first for a hundred nodes; many boards are decided
// by it at a fraction of the cost. Then full searches run, each with twice
// the nodes of the last and the pairings of each branch tried from another
// one on, until one ends within its nodes or the budget is spent; the table
// of rule 5 is kept from one to the next.
// Until it has met ten dead ends, a full search rules out pairings by rule 6
// only on every fourth board down: most go straight down to a clearing
// order, and ruling out fewer pairings changes only the cost.
#pragma once

#include "board.h"
#include "deal.h"

#include <cstdint>
#include <vector>

namespace kolvash {

enum class Verdict : uint8_t { clearable, unclearable, undecided };

struct Solution {
    Verdict verdict = Verdict::undecided;
    // When clearable: the pairs to take from this board, in order, to the
    // empty board.
    std::vector<Step> order;
    // Search nodes spent.
    uint64_t nodes = 0;
};

// Bounds the worst case: nearly three times the most nodes any of the
// benchmark's 100,000 positions took.
inline constexpr uint64_t kDefaultNodeBudget = 200'000;

// Decides the board as it stands: board.present says what is left, and every
// present tile's kind is read from board.kind. Over budget the answer is
// undecided; so it is for a board with more than four tiles of a kind or a
// present tile of no kind 1..34, which no deal has. The table of rule 5 is kept per thread (about
// 12 MB, taken from the system at the first board it records) and reused by
// every call on that thread; what it holds carries over while the calls are
// of boards dealt the same kinds. So do the last few answers themselves
// (solve/known.h): a board play reaches from one found unclearable is
// unclearable, and a clearing order of a board that held this one, mended,
// often clears it; such answers cost no nodes.
Solution solve(const Board& board);
Solution solve(const Board& board, uint64_t nodeBudget);

// Tells this thread's solver a clearing order of the board known from
// elsewhere (a deal's recorded one, a step of play on from an answer), so
// that boards play reaches from this one are decided from it when they can
// be. An order that does not clear the board is not taken.
void knowClearing(const Board& board, const std::vector<Step>& order);

} // namespace kolvash
