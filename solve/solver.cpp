#include "solver.h"

#include "memo.h"
#include "tiles.h"

#include <algorithm>
#include <array>

namespace kolvash {
namespace {

using solving::Key;
using solving::Tiles;

// For each kind, how its four tiles are to be paired: 0 while still open,
// else j = 1..3, which pairs its first tile (in position order) with tile j
// and the other two together.
using Pairings = std::array<uint8_t, kKinds>;

constexpr std::array<std::array<int, 4>, 4> kPairingOf{{
    {0, 0, 0, 0},
    {0, 1, 2, 3},
    {0, 2, 1, 3},
    {0, 3, 1, 2},
}};

// One kind on one board: its present tiles in position order and which of
// them are free.
struct KindState {
    int8_t present = 0;
    int8_t freeCount = 0;
    std::array<int16_t, 4> tiles{};
    std::array<bool, 4> free{};
};
using Census = std::array<KindState, kKinds>;

bool freeIn(const Tiles& present, int p) {
    if (present.meets(solving::kResting[p])) return false;
    if (rowEnd[p] != RowEnd::inside) return true;
    return !(present.has(p - 1) && present.has(p + 1));
}

// The pair of a settled pairing that holds entry `half` * 2 of kPairingOf.
Step pairOf(const KindState& k, int pairing, int half) {
    const auto& order = kPairingOf[pairing];
    return {k.tiles[order[2 * half]], k.tiles[order[2 * half + 1]]};
}

int freedBy(const Tiles& present, Step pair);

class Search {
public:
    Search(const Board& board, uint64_t budget) : budget_(budget), memo_(solving::threadMemo()) {
        for (int p = 0; p < kTiles; ++p) kind_[p] = board.kind[p];
        for (int p = 0; p < kTiles; ++p)
            if (board.present[p]) start_.add(p);
        memo_.startSearch();
    }

    Solution run();

private:
    bool clears(Tiles present, Pairings pairings);
    Census census(const Tiles& present) const;
    bool settle(Tiles& present, Pairings& pairings);
    bool hopeless(const Tiles& present, const Pairings& pairings) const;
    int kindToSettle(const Census& kinds, const Pairings& pairings, const Tiles& present) const;
    std::array<int, 3> choicesFor(const KindState& k, const Tiles& present) const;
    Key keyOf(const Tiles& present, const Pairings& pairings, const Census& kinds) const;
    void take(Tiles& present, Step pair) {
        present.remove(pair.first);
        present.remove(pair.second);
        path_.push_back(pair);
    }

    uint64_t budget_;
    uint64_t nodes_ = 0;
    bool overBudget_ = false;
    std::array<int8_t, kTiles> kind_{};
    Tiles start_;
    std::vector<Step> path_;
    solving::Memo& memo_;
};

Solution Search::run() {
    Solution solution;
    for (const KindState& k : census(start_))
        if (k.present % 2 != 0) {
            // A kind with an odd number of tiles left can never go.
            solution.verdict = Verdict::unclearable;
            return solution;
        } else if (k.present > 4) {
            // Not a board of this game: each kind has four tiles.
            return solution;
        }
    const bool cleared = clears(start_, Pairings{});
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
        k.free[k.present] = freeIn(present, p);
        k.freeCount += k.free[k.present];
        ++k.present;
    });
    return kinds;
}

// Takes every pair that costs nothing: both tiles of a kind with two left
// (rule 2), all four of a kind when all are free (rule 3), and a pair of a
// settled pairing once both its tiles are free (rule 4). Returns whether the
// board is empty.
bool Search::settle(Tiles& present, Pairings& pairings) {
    for (bool took = true; took;) {
        took = false;
        const Census kinds = census(present);
        for (int i = 0; i < kKinds; ++i) {
            const KindState& k = kinds[i];
            if (k.present == 2 && k.freeCount == 2) {
                take(present, {k.tiles[0], k.tiles[1]});
            } else if (k.present == 4 && (k.freeCount == 4 || pairings[i] != 0)) {
                const int pairing = pairings[i] != 0 ? pairings[i] : 1;
                for (int half = 0; half < 2; ++half) {
                    const Step pair = pairOf(k, pairing, half);
                    if (!freeIn(present, pair.first) || !freeIn(present, pair.second)) continue;
                    take(present, pair);
                    took = true;
                }
                if (kinds[i].present == 4 && !present.has(k.tiles[0])) pairings[i] = 0;
                continue;
            } else {
                continue;
            }
            took = true;
        }
    }
    return present.empty();
}

bool Search::clears(Tiles present, Pairings pairings) {
    if (++nodes_ > budget_) {
        overBudget_ = true;
        return false;
    }
    const size_t pathAtEntry = path_.size();
    if (settle(present, pairings)) return true;
    const Census kinds = census(present);
    const Key key = keyOf(present, pairings, kinds);
    if (!memo_.knownUnclearable(key) && !hopeless(present, pairings)) {
        const int k = kindToSettle(kinds, pairings, present);
        if (k >= 0)
            for (const int pairing : choicesFor(kinds[k], present)) {
                Pairings next = pairings;
                next[k] = static_cast<uint8_t>(pairing);
                if (clears(present, next)) return true;
                if (overBudget_) break;
            }
    }
    path_.resize(pathAtEntry);
    if (!overBudget_) memo_.markUnclearable(key);
    return false;
}

// The kind whose pairing to settle next: one with four tiles left, two or
// three of them free, and among those the one whose best pair frees most.
int Search::kindToSettle(const Census& kinds, const Pairings& pairings,
                         const Tiles& present) const {
    int best = -1;
    int bestScore = -1;
    for (int i = 0; i < kKinds; ++i) {
        const KindState& k = kinds[i];
        if (k.present != 4 || pairings[i] != 0 || k.freeCount < 2) continue;
        int score = 0;
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                if (k.free[a] && k.free[b])
                    score = std::max(score, freedBy(present, {k.tiles[a], k.tiles[b]}));
        score += 64 * k.freeCount;
        if (score > bestScore) best = i, bestScore = score;
    }
    return best;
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
    return {scored[0].second, scored[1].second, scored[2].second};
}

// Rule 6, the looser game. Pairs already fixed (kinds with two left, settled
// pairings) still go as pairs, both free; a tile of a kind still open may go
// alone once free, when another tile of its kind is free too or already
// gone. Every clearing order that keeps to the settled pairings plays in it
// (a pair's tiles one after the other), and since freedom only grows, taking
// whatever may go until nothing may decides it. Only the tiles around a
// taken one can come free, so only their kinds are looked at again.
bool Search::hopeless(const Tiles& present, const Pairings& pairings) const {
    const Census kinds = census(present);
    Tiles left = present;
    std::array<bool, kTiles> free{};
    std::array<int8_t, kKinds> freeLeft{}, gone{};
    for (int i = 0; i < kKinds; ++i)
        for (int t = 0; t < kinds[i].present; ++t) free[kinds[i].tiles[t]] = kinds[i].free[t];
    for (int i = 0; i < kKinds; ++i) freeLeft[i] = kinds[i].freeCount;
    std::array<int8_t, kKinds> queue{};
    std::array<bool, kKinds> queued{};
    int head = 0, size = 0;
    const auto push = [&](int i) {
        if (queued[i]) return;
        queued[i] = true;
        queue[(head + size++) % kKinds] = static_cast<int8_t>(i);
    };
    const auto removeTile = [&](int p) {
        left.remove(p);
        --freeLeft[kind_[p] - 1];
        ++gone[kind_[p] - 1];
        for (const int q :
             {int{below[p][0]}, int{below[p][1]}, rowEnd[p] == RowEnd::left ? int{kNoTile} : p - 1,
              rowEnd[p] == RowEnd::right ? int{kNoTile} : p + 1})
            if (q != kNoTile && left.has(q) && !free[q] && freeIn(left, q)) {
                free[q] = true;
                ++freeLeft[kind_[q] - 1];
                push(kind_[q] - 1);
            }
    };
    for (int i = 0; i < kKinds; ++i)
        if (kinds[i].present > 0) push(i);
    while (size > 0) {
        const int i = queue[head];
        head = (head + 1) % kKinds;
        --size;
        queued[i] = false;
        const KindState& k = kinds[i];
        if (k.present == 4 && pairings[i] == 0) {
            if (freeLeft[i] < 2 && gone[i] == 0) continue;
            for (int t = 0; t < 4; ++t)
                if (left.has(k.tiles[t]) && free[k.tiles[t]]) removeTile(k.tiles[t]);
            continue;
        }
        const int pairing = k.present == 4 ? pairings[i] : 1;
        for (int half = 0; half < k.present / 2; ++half) {
            const Step pair = pairOf(k, pairing, half);
            if (left.has(pair.first) && free[pair.first] && free[pair.second]) {
                removeTile(pair.first);
                removeTile(pair.second);
            }
        }
    }
    return !left.empty();
}

Key Search::keyOf(const Tiles& present, const Pairings& pairings, const Census& kinds) const {
    Key key{present.words[0], present.words[1], present.words[2], 0, 0};
    for (int i = 0; i < kKinds; ++i)
        if (kinds[i].present == 4) key[3 + i / 32] |= uint64_t{pairings[i]} << (2 * (i % 32));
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
            if (q != kNoTile && after.has(q) && !freeIn(present, q) && freeIn(after, q)) ++freed;
    }
    return 8 * freed + layerOf(pair.first) + layerOf(pair.second);
}

} // namespace

Solution solve(const Board& board) {
    return solve(board, kDefaultNodeBudget);
}

Solution solve(const Board& board, uint64_t nodeBudget) {
    return Search(board, nodeBudget).run();
}

} // namespace kolvash
