#include "solver.h"

#include "known.h"
#include "memo.h"
#include "tiles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace kolvash {
namespace {

using solving::Key;
using solving::Tiles;

// For each kind with four tiles left, the pairings of them still possible:
// bit j - 1 for pairing j = 1..3, which pairs its first tile (in position
// order) with tile j and the other two together. kOpen: all three.
using Domains = std::array<uint8_t, kKinds>;
inline constexpr uint8_t kOpen = 7;

// How many pairings a set of them holds: a table, since std::popcount is a
// library call where the processor's own count is not assumed.
constexpr int pairingsIn(uint8_t domain) {
    constexpr std::array<int8_t, 8> kCount{0, 1, 1, 2, 1, 2, 2, 3};
    return kCount[domain & kOpen];
}

// Nodes of the quick search (see Search::run).
inline constexpr uint64_t kQuickNodes = 100;
// A full search rules pairings out (rule 6) only on every kNarrowEvery-th
// board down until it has met kDeadEndsOnTheWay dead ends, and on every board
// after.
inline constexpr int kNarrowEvery = 4;
inline constexpr int kDeadEndsOnTheWay = 10;
// A dead end where every pairing of a kind was ruled out counts for that
// kind, in choosing what to settle first, as this many pairings ruled out.
inline constexpr uint32_t kDeadEndWeight = 10;
// Nodes of the first full search; each search after it gets twice the last.
inline constexpr uint64_t kFirstRound = 200;

constexpr std::array<std::array<int, 4>, 4> kPairingOf{{
    {0, 0, 0, 0},
    {0, 1, 2, 3},
    {0, 2, 1, 3},
    {0, 3, 1, 2},
}};

// For a set of pairings and tile t of the four, the tiles that may be its
// partner, as bits.
constexpr std::array<std::array<uint8_t, 4>, 8> makePartners() {
    std::array<std::array<uint8_t, 4>, 8> t{};
    for (int domain = 0; domain < 8; ++domain)
        for (int pairing = 1; pairing <= 3; ++pairing) {
            if ((domain >> (pairing - 1) & 1) == 0) continue;
            const auto& order = kPairingOf[pairing];
            for (int half = 0; half < 2; ++half) {
                t[domain][order[2 * half]] |= static_cast<uint8_t>(1 << order[2 * half + 1]);
                t[domain][order[2 * half + 1]] |= static_cast<uint8_t>(1 << order[2 * half]);
            }
        }
    return t;
}
inline constexpr auto kPartners = makePartners();
static_assert(kPartners[kOpen][0] == 0b1110 && kPartners[1][0] == 0b0010 &&
              kPartners[1][2] == 0b1000 && kPartners[4][1] == 0b0100);

// One kind on one board: its present tiles in position order and which of
// them are free.
struct KindState {
    int8_t present = 0;
    int8_t freeCount = 0;
    std::array<int16_t, 4> tiles{};
    std::array<bool, 4> free{};
};
using Census = std::array<KindState, kKinds>;

// The tiles that taking p may free: the two it rests on and its row
// neighbours (kNoTile where there is none).
constexpr std::array<std::array<int16_t, 4>, kTiles> makeHeldBy() {
    std::array<std::array<int16_t, 4>, kTiles> t{};
    for (int p = 0; p < kTiles; ++p)
        t[p] = {below[p][0], below[p][1],
                static_cast<int16_t>(rowEnd[p] == RowEnd::left ? kNoTile : p - 1),
                static_cast<int16_t>(rowEnd[p] == RowEnd::right ? kNoTile : p + 1)};
    return t;
}
inline constexpr auto kHeldBy = makeHeldBy();

// Half 0 or 1 of pairing 1..3 of a kind with four tiles left.
Step pairOf(const KindState& k, int pairing, int half) {
    const auto& order = kPairingOf[pairing];
    return {k.tiles[order[2 * half]], k.tiles[order[2 * half + 1]]};
}

int freedBy(const Tiles& present, Step pair);
int bestPairScore(const KindState& k, const Tiles& present);

int onlyPairing(uint8_t domain) {
    return pairingsIn(domain) == 1 ? std::countr_zero(domain) + 1 : 0;
}

// Rule 6, the looser game: a tile goes once it is free and one of the tiles
// it may still pair with (its partner when the kind has two left, or by the
// pairings still possible) is free too or already gone. Every clearing order
// that keeps to the possible pairings plays in it (a pair's tiles one after
// the other), and since freedom only grows, taking whatever may go until
// nothing may decides it: what the game ends in does not depend on the order
// tiles go in. A tile can come to be able to go only when it or one of its
// partners comes free (a partner that goes was free already), so only those
// are looked at again.
class LooserGame {
public:
    LooserGame(const std::array<int8_t, kTiles>& kindOf, const Tiles& present, const Census& kinds,
               const Domains& domains)
        : kindOf_(kindOf), kinds_(kinds), domains_(domains), start_(present), left_(present) {
        freeSince_.fill(kNever);
        for (int i = 0; i < kKinds; ++i)
            for (int t = 0; t < kinds[i].present; ++t) {
                const int p = kinds[i].tiles[t];
                slot_[p] = static_cast<int8_t>(t);
                partners_[p] = kinds[i].present == 4 ? kPartners[domains[i]][t]
                                                     : static_cast<uint8_t>(1 << (1 - t));
                free_[p] = kinds[i].free[t];
                if (free_[p]) {
                    freeSince_[p] = 0;
                    pending_.add(p);
                    freeOrGone_[i] |= static_cast<uint8_t>(1 << t);
                }
            }
    }

    // The same game with tighter pairings, started from the longest opening
    // of `played` that keeps to them: since the end does not depend on the
    // order, starting from any board the game can reach changes only the cost.
    LooserGame(const LooserGame& played, const Domains& domains)
        : kindOf_(played.kindOf_), kinds_(played.kinds_), domains_(domains), start_(played.start_),
          left_(played.start_), slot_(played.slot_), partners_(played.partners_),
          removedAt_(played.removedAt_), freeSince_(played.freeSince_), order_(played.order_) {
        uint64_t changed = 0;
        for (int i = 0; i < kKinds; ++i)
            if (kinds_[i].present == 4 && domains[i] != played.domains_[i]) {
                changed |= uint64_t{1} << i;
                for (int t = 0; t < 4; ++t)
                    partners_[kinds_[i].tiles[t]] = kPartners[domains[i]][t];
            }
        int k = 0;
        for (; k < played.clock_; ++k) {
            const int p = played.order_[k];
            const int i = kindOf_[p] - 1;
            if ((changed >> i & 1) && !played.hadPartner(p, domains[i], k)) break;
            left_.remove(p);
            ++gone_[i];
        }
        clock_ = static_cast<int16_t>(k);
        for (int gone = 0; gone < k; ++gone) {
            const int p = order_[gone];
            freeOrGone_[kindOf_[p] - 1] |= static_cast<uint8_t>(1 << slot_[p]);
        }
        left_.forEach([&](int p) {
            free_[p] = freeSince_[p] <= k;
            if (free_[p]) {
                pending_.add(p);
                freeOrGone_[kindOf_[p] - 1] |= static_cast<uint8_t>(1 << slot_[p]);
            } else {
                freeSince_[p] = kNever;
            }
        });
    }

    // Whether the game empties the board. With `watched` a kind, stops as
    // soon as that kind is gone: the caller has seen the game with looser
    // pairings empty the board, and that game reaches every board this one
    // does, and from there on plays by the same rules.
    bool empties(int watched) {
        if (watched < 0) return emptiesWaiting();
        if (watched >= 0 && gone_[watched] == kinds_[watched].present) return true;
        while (!pending_.empty()) {
            const int p = pending_.takeFirst();
            if (!left_.has(p) || !partnerFreeOrGone(p)) continue;
            removeTile(p);
            if (watched >= 0 && gone_[watched] == kinds_[watched].present) return true;
        }
        return left_.empty();
    }

    // The same question played to the end, a tile going first when every tile
    // it may pair with is free or gone, and one with a partner free or gone
    // only when no tile can go so. The end is the same; the game keeps to as
    // many pairings as it can, so that as a witness (rule 6) it spares more
    // games with a pairing held.
    bool emptiesWaiting() {
        Tiles waiting;
        for (;;) {
            while (!pending_.empty()) {
                const int p = pending_.takeFirst();
                if (!left_.has(p) || !partnerFreeOrGone(p)) continue;
                if ((partnersOf(p) & ~freeOrGone_[kindOf_[p] - 1]) == 0)
                    removeTile(p);
                else
                    waiting.add(p);
            }
            if (waiting.empty()) return left_.empty();
            const int p = waiting.takeFirst();
            if (left_.has(p)) removeTile(p);
        }
    }

    // Whether the game just played, which emptied the board, would have played
    // just the same with kind i held to fewer pairings: each of its tiles went
    // when a partner by one of them was free or gone.
    bool keptTo(int i, uint8_t domain) const {
        const KindState& k = kinds_[i];
        for (int t = 0; t < 4; ++t)
            if (!hadPartner(k.tiles[t], domain, removedAt_[k.tiles[t]])) return false;
        return true;
    }

private:
    static constexpr int16_t kNever = INT16_MAX;

    // Whether tile p, taken as the game's k-th, had then a partner by the
    // pairings `domain` free or gone.
    bool hadPartner(int p, uint8_t domain, int k) const {
        const KindState& kind = kinds_[kindOf_[p] - 1];
        const uint8_t partners = kPartners[domain][slot_[p]];
        for (int u = 0; u < 4; ++u)
            if ((partners >> u & 1) && freeSince_[kind.tiles[u]] <= k) return true;
        return false;
    }
    uint8_t partnersOf(int p) const { return partners_[p]; }
    bool partnerFreeOrGone(int p) const {
        return (partnersOf(p) & freeOrGone_[kindOf_[p] - 1]) != 0;
    }
    void removeTile(int p) {
        order_[clock_] = static_cast<int16_t>(p);
        removedAt_[p] = clock_++;
        left_.remove(p);
        ++gone_[kindOf_[p] - 1];
        for (const int16_t q : kHeldBy[p])
            if (q != kNoTile && !free_[q] && left_.has(q) && solving::isFreeAmong(left_, q))
                comeFree(q);
    }
    // q and those of its partners that are free may go now.
    void comeFree(int q) {
        free_[q] = true;
        freeSince_[q] = clock_;
        pending_.add(q);
        const int i = kindOf_[q] - 1;
        freeOrGone_[i] |= static_cast<uint8_t>(1 << slot_[q]);
        // Partners free and still here: free or gone, less those gone.
        uint8_t ready = static_cast<uint8_t>(partnersOf(q) & freeOrGone_[i]);
        for (; ready != 0; ready &= static_cast<uint8_t>(ready - 1)) {
            const int u = kinds_[i].tiles[std::countr_zero(ready)];
            if (left_.has(u)) pending_.add(u);
        }
    }

    const std::array<int8_t, kTiles>& kindOf_;
    const Census& kinds_;
    Domains domains_;
    Tiles start_;
    Tiles left_;
    // Free tiles to look at again.
    Tiles pending_;
    // Each present tile's place among its kind's.
    std::array<int8_t, kTiles> slot_{};
    // Each present tile's possible partners, as places among its kind's.
    std::array<uint8_t, kTiles> partners_{};
    std::array<bool, kTiles> free_{};
    std::array<int8_t, kKinds> gone_{};
    // For each kind, which of its tiles (by place among its kind's) are free
    // or gone.
    std::array<uint8_t, kKinds> freeOrGone_{};
    // When each tile was taken and since when it was free, counted in tiles
    // taken; tiles free from the start are free since 0.
    int16_t clock_ = 0;
    std::array<int16_t, kTiles> removedAt_{}, freeSince_{};
    // The tiles in the order they went.
    std::array<int16_t, kTiles> order_{};
};

class Search {
public:
    // hint: pairs of a clearing order that nearly works, whose pairings are
    // tried first.
    Search(const Board& board, uint64_t budget, const std::vector<Step>& hint)
        : budget_(budget), memo_(solving::threadMemo()) {
        for (int p = 0; p < kTiles; ++p) kind_[p] = board.kind[p];
        start_ = solving::tilesOf(board.present);
        memo_.startSearch(board.kind);
        hintedPartner_.fill(kNoTile);
        hinted_ = !hint.empty();
        for (const Step& pair : hint) {
            hintedPartner_[pair.first] = pair.second;
            hintedPartner_[pair.second] = pair.first;
        }
    }

    Solution run();

private:
    struct Branch {
        int kind = -1;
        int count = 0;
        std::array<int, 3> choices{};
        bool settled = false;
    };

    // domains: the pairings still possible; chosen: those the search chose
    // on the way here (0 where it chose none), which with the board say what
    // the table of unclearable boards records.
    bool clears(Tiles present, Domains domains, Domains chosen);
    Census census(const Tiles& present) const;
    Census settle(Tiles& present, const Domains& domains);
    // How good a kind is to settle: fewest pairings left, then (once the
    // search is proving) the kind whose pairings were ruled out most often,
    // then more free tiles and a pair that frees more.
    struct Rank {
        int left = 0;
        uint32_t ruledOut = 0;
        int score = -1;
        bool before(const Rank& other) const {
            if (left != other.left) return left < other.left;
            if (ruledOut != other.ruledOut) return ruledOut > other.ruledOut;
            return score > other.score;
        }
    };
    Branch probe(const Tiles& present, Domains& domains, const Census& kinds);
    Branch firstKind(const Tiles& present, const Domains& domains, const Census& kinds) const;
    int narrow(Domains& domains, int i, std::optional<LooserGame>& witness, bool& holds) const;
    std::array<int, 3> choicesFor(const KindState& k, const Tiles& present) const;
    Key keyOf(const Tiles& present, const Domains& domains, const Census& kinds) const;
    void take(Tiles& present, Step pair) {
        present.remove(pair.first);
        present.remove(pair.second);
        path_.push_back(pair);
    }

    uint64_t budget_;
    uint64_t nodes_ = 0;
    bool overBudget_ = false;
    bool quick_ = false;
    int restart_ = 0;  // how many full searches have started again
    int depth_ = 0;    // branches taken on the way to the board under search
    int deadEnds_ = 0; // met by the search under way
    // How many pairings of each kind this search has ruled out so far, a dead
    // end for want of any counting for kDeadEndWeight.
    std::array<uint32_t, kKinds> ruledOut_{};
    std::array<int8_t, kTiles> kind_{};
    std::array<int16_t, kTiles> hintedPartner_{};
    bool hinted_ = false;
    Tiles start_;
    std::vector<Step> path_;
    solving::Memo& memo_;
};

Solution Search::run() {
    Solution solution;
    bool kindsKnown = true;
    std::array<int, kKinds> count{};
    start_.forEach([&](int p) {
        kindsKnown = kindsKnown && kind_[p] >= 1 && kind_[p] <= kKinds;
        if (kindsKnown) ++count[kind_[p] - 1];
    });
    // Not a board of this game: a present tile of no kind, or more than four
    // of one.
    if (!kindsKnown || *std::max_element(count.begin(), count.end()) > 4) return solution;
    // A kind with an odd number of tiles left can never go (rule 7).
    for (const int n : count)
        if (n % 2 != 0) {
            solution.verdict = Verdict::unclearable;
            return solution;
        }
    Domains open;
    open.fill(kOpen);
    // A quick search first, which rules out no pairing ahead: most boards
    // that can be cleared are cleared by it within a few hundred cheap nodes.
    // Both searches are exact; the quick one only gives up sooner. Not when
    // a clearing order of a board that held this one failed to mend: such a
    // board is most often one the last pair lost, which only the full search
    // proves.
    const uint64_t budget = budget_;
    budget_ = hinted_ ? 0 : std::min(budget, kQuickNodes);
    overBudget_ = hinted_;
    quick_ = true;
    bool cleared = !hinted_ && clears(start_, open, Domains{});
    // Then full searches, each with twice the nodes of the last and the
    // pairings of each branch tried in another order: a search that went
    // down a long way that leads nowhere starts again rather than dig on.
    // What the table of rule 5 holds stays true whatever the order.
    quick_ = false;
    for (uint64_t round = kFirstRound; overBudget_ && budget > budget_; round *= 2) {
        overBudget_ = false;
        deadEnds_ = 0;
        budget_ = std::min(budget, nodes_ + round);
        path_.clear();
        cleared = clears(start_, open, Domains{});
        ++restart_;
    }
    solution.nodes = nodes_;
    if (overBudget_) return solution;
    solution.verdict = cleared ? Verdict::clearable : Verdict::unclearable;
    if (cleared) solution.order = path_;
    return solution;
}

Census Search::census(const Tiles& present) const {
    Census kinds{};
    present.forEach([&](int p) {
        KindState& k = kinds[kind_[p] - 1];
        if (k.present == 4) return;
        k.tiles[k.present] = static_cast<int16_t>(p);
        k.free[k.present] = solving::isFreeAmong(present, p);
        k.freeCount += k.free[k.present];
        ++k.present;
    });
    return kinds;
}

// Takes every pair that costs nothing: both tiles of a kind with two left
// (rule 2), all four of a kind when all are free (rule 3), and a pair of a
// settled pairing once both its tiles are free (rule 4). Returns the census
// of the board it leaves.
Census Search::settle(Tiles& present, const Domains& domains) {
    for (;;) {
        bool took = false;
        const Census kinds = census(present);
        for (int i = 0; i < kKinds; ++i) {
            const KindState& k = kinds[i];
            if (k.present == 2 && k.freeCount == 2) {
                take(present, {k.tiles[0], k.tiles[1]});
                took = true;
            }
            const int pairing = k.freeCount == 4 ? 1 : onlyPairing(domains[i]);
            if (k.present != 4 || pairing == 0) continue;
            for (int half = 0; half < 2; ++half) {
                const Step pair = pairOf(k, pairing, half);
                if (!solving::isFreeAmong(present, pair.first) ||
                    !solving::isFreeAmong(present, pair.second))
                    continue;
                take(present, pair);
                took = true;
            }
        }
        if (!took) return kinds;
    }
}

bool Search::clears(Tiles present, Domains domains, Domains chosen) {
    if (++nodes_ > budget_) {
        overBudget_ = true;
        return false;
    }
    const size_t pathAtEntry = path_.size();
    std::array<Key, kKinds + 1> seen{};
    int seenCount = 0;
    Branch branch;
    for (bool settled = true; settled;) {
        const Census kinds = settle(present, domains);
        if (present.empty()) return true;
        seen[seenCount++] = keyOf(present, chosen, kinds);
        if (memo_.knownUnclearable(seen[seenCount - 1])) break;
        branch = probe(present, domains, kinds);
        settled = branch.settled;
    }
    for (int c = 0; c < branch.count && !branch.settled; ++c) {
        Domains next = domains, nextChosen = chosen;
        next[branch.kind] = nextChosen[branch.kind] =
            static_cast<uint8_t>(1 << (branch.choices[c] - 1));
        ++depth_;
        const bool cleared = clears(present, next, nextChosen);
        --depth_;
        if (cleared) return true;
        if (overBudget_) break;
    }
    path_.resize(pathAtEntry);
    ++deadEnds_;
    if (!overBudget_)
        for (int i = 0; i < seenCount; ++i) memo_.markUnclearable(seen[i]);
    return false;
}

// Rules out, for each kind with four tiles left and a choice of pairings,
// each pairing with which the looser game (rule 6) cannot clear the board;
// what is ruled out stays ruled out below this board, whose boards the
// looser game reaches too. A kind left with one pairing is settled: the board
// is looked at again. Else the search branches on a kind with two free
// tiles or more and the fewest pairings left, and among those the one whose
// pair frees most; once it has met a few dead ends, on any kind whatever its
// free tiles, and among kinds with as many pairings left first on those
// ruled out most often. No pairing left for a kind, or no open kind with two
// free tiles (no first pair): no branch at all.
Search::Branch Search::probe(const Tiles& present, Domains& domains, const Census& kinds) {
    Branch best;
    std::optional<LooserGame> witness;
    witness.emplace(kind_, present, kinds, domains);
    if (!witness->empties(-1)) return best;
    if (quick_) return firstKind(present, domains, kinds);
    bool holds = true;
    Rank bestRank;
    bool settled = false;
    // Until a few dead ends, only every fourth board rules pairings out: most
    // full searches go straight down to a clearing order, and ruling out less
    // changes only the cost.
    const bool narrowAll = deadEnds_ >= kDeadEndsOnTheWay || depth_ % kNarrowEvery == 0;
    // A search that keeps meeting dead ends is most likely proving that no
    // order exists: a kind is then worth settling even with no free pair,
    // since the pairings it rules out further down matter more than a pair
    // taken at once. Where pairings of a kind were often ruled out, its
    // pairing matters to many others: settling it first makes the dead ends
    // come sooner, and a kind held to two pairings halves the work where
    // three branches would triple it.
    const bool proving = deadEnds_ >= kDeadEndsOnTheWay;
    bool firstPair = false;
    for (int i = 0; i < kKinds; ++i) {
        const KindState& k = kinds[i];
        if (k.present != 4 || pairingsIn(domains[i]) < 2) continue;
        if (!narrowAll && k.freeCount < 2) continue;
        const int before = pairingsIn(domains[i]);
        const int left = narrowAll ? narrow(domains, i, witness, holds) : before;
        if (left == 0) {
            ruledOut_[i] += kDeadEndWeight;
            return {};
        }
        ruledOut_[i] += static_cast<uint32_t>(before - left);
        if (left == 1) settled = true;
        firstPair = firstPair || (k.freeCount >= 2 && left >= 2);
        if (left == 1 || (k.freeCount < 2 && !proving)) continue;
        const Rank rank{left, proving ? ruledOut_[i] : 0,
                        64 * k.freeCount + bestPairScore(k, present)};
        if (best.kind >= 0 && !rank.before(bestRank)) continue;
        best = {i, 0, {}, false};
        bestRank = rank;
        for (const int pairing : choicesFor(k, present))
            if (domains[i] >> (pairing - 1) & 1) best.choices[best.count++] = pairing;
        // Each new start tries the pairings from another one on.
        const int first = restart_ > 0 ? (restart_ + i) % best.count : 0;
        std::rotate(best.choices.begin(), best.choices.begin() + first,
                    best.choices.begin() + best.count);
    }
    if (settled) return {-1, 0, {}, true};
    if (!firstPair) return {};
    return best;
}

// The quick search's branch: the kind with two free tiles or more whose pair
// frees most, all its pairings still possible.
Search::Branch Search::firstKind(const Tiles& present, const Domains& domains,
                                 const Census& kinds) const {
    Branch best;
    int bestScore = -1;
    for (int i = 0; i < kKinds; ++i) {
        const KindState& k = kinds[i];
        if (k.present != 4 || pairingsIn(domains[i]) < 2 || k.freeCount < 2) continue;
        const int score = 64 * k.freeCount + bestPairScore(k, present);
        if (score <= bestScore) continue;
        best = {i, 0, {}, false};
        bestScore = score;
        for (const int pairing : choicesFor(k, present))
            if (domains[i] >> (pairing - 1) & 1) best.choices[best.count++] = pairing;
    }
    return best;
}

// Rules out the pairings of kind i that the looser game refutes; returns how
// many are left.
int Search::narrow(Domains& domains, int i, std::optional<LooserGame>& witness, bool& holds) const {
    std::array<std::optional<LooserGame>, 3> trials;
    for (int pairing = 1; pairing <= 3; ++pairing) {
        const uint8_t bit = static_cast<uint8_t>(1 << (pairing - 1));
        if ((domains[i] & bit) == 0) continue;
        if (holds && witness->keptTo(i, bit)) continue;
        Domains trial = domains;
        trial[i] = bit;
        trials[pairing - 1].emplace(*witness, trial);
        if (trials[pairing - 1]->empties(i)) continue;
        domains[i] = static_cast<uint8_t>(domains[i] & ~bit);
        trials[pairing - 1].reset();
    }
    // A game played to the end holds as a witness only while every kind
    // narrowed since still plays in it. When it no longer does, a game with
    // kind i held to a pairing it kept, played to the end, takes its place:
    // it empties the board (it reached a board the looser game empties), and
    // every other kind is as loose in it as the search now has it.
    if (!holds || domains[i] == 0 || witness->keptTo(i, domains[i])) return pairingsIn(domains[i]);
    holds = false;
    for (std::optional<LooserGame>& trial : trials)
        if (trial && trial->empties(-1)) {
            witness.emplace(*trial);
            holds = true;
            break;
        }
    return pairingsIn(domains[i]);
}

int bestPairScore(const KindState& k, const Tiles& present) {
    int score = 0;
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            if (k.free[a] && k.free[b])
                score = std::max(score, freedBy(present, {k.tiles[a], k.tiles[b]}));
    return score;
}

// The three pairings of a kind, those whose free pair frees most first.
std::array<int, 3> Search::choicesFor(const KindState& k, const Tiles& present) const {
    std::array<std::pair<int, int>, 3> scored{};
    for (int pairing = 1; pairing <= 3; ++pairing) {
        int score = -1;
        for (int half = 0; half < 2; ++half) {
            const auto& order = kPairingOf[pairing];
            if (k.free[order[2 * half]] && k.free[order[2 * half + 1]])
                score = std::max(score, freedBy(present, pairOf(k, pairing, half)));
        }
        scored[pairing - 1] = {score, pairing};
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // The hinted pairing first: its first tile with the partner it had there.
    for (int c = 1; c < 3; ++c)
        if (k.tiles[scored[c].second] == hintedPartner_[k.tiles[0]])
            std::rotate(scored.begin(), scored.begin() + c, scored.begin() + c + 1);
    return {scored[0].second, scored[1].second, scored[2].second};
}

Key Search::keyOf(const Tiles& present, const Domains& domains, const Census& kinds) const {
    Key key{present.words[0], present.words[1], present.words[2], 0, 0};
    for (int i = 0; i < kKinds; ++i)
        if (kinds[i].present == 4) key[3 + i / 21] |= uint64_t{domains[i]} << (3 * (i % 21));
    return key;
}

// How many tiles taking the pair would free, then how high it lies.
int freedBy(const Tiles& present, Step pair) {
    Tiles after = present;
    after.remove(pair.first);
    after.remove(pair.second);
    int freed = 0;
    for (const int16_t p : {pair.first, pair.second}) {
        const std::array<int, 6> around{below[p][0],
                                        below[p][1],
                                        below[p][2],
                                        below[p][3],
                                        rowEnd[p] == RowEnd::left ? kNoTile : p - 1,
                                        rowEnd[p] == RowEnd::right ? kNoTile : p + 1};
        for (const int q : around)
            if (q != kNoTile && after.has(q) && !solving::isFreeAmong(present, q) &&
                solving::isFreeAmong(after, q))
                ++freed;
    }
    return 8 * freed + layerOf(pair.first) + layerOf(pair.second);
}

} // namespace

Solution solve(const Board& board) {
    return solve(board, kDefaultNodeBudget);
}

Solution solve(const Board& board, uint64_t nodeBudget) {
    solving::Known& known = solving::threadKnown();
    Solution solution = known.recall(board);
    if (solution.verdict != Verdict::undecided) return solution;
    solution = Search(board, nodeBudget, known.nearlyClearing()).run();
    known.remember(board, solution);
    return solution;
}

void knowClearing(const Board& board, const std::vector<Step>& order) {
    solving::threadKnown().tell(board, order);
}

} // namespace kolvash
