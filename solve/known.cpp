#include "known.h"

#include "deal_index.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace kolvash::solving {
namespace {

// Kept of each: the board just decided is nearly always the one the next
// board comes from, so a few are enough.
constexpr size_t kKept = 4;
// A board further than this many tiles from an earlier one is not looked
// at: showing that it comes from it would cost more than it saves.
constexpr int kMostTaken = 16;
// How many times a clearing order that sticks is mended by pairing one kind
// another way.
constexpr int kRepairRounds = 8;
// And how many orders are played in all before the search takes over: a
// board that cannot be cleared is tried so too, and each costs a few
// microseconds.
constexpr int kMostPlayings = 64;
constexpr int kMostPlayingsOfTheDeal = 8;

void take(Tiles& board, Step pair) {
    board.remove(pair.first);
    board.remove(pair.second);
}

bool bothFree(const Tiles& board, Step pair) {
    return board.has(pair.first) && board.has(pair.second) && pair.first != pair.second &&
           isFreeAmong(board, pair.first) && isFreeAmong(board, pair.second);
}

// Takes the pairs as they come free, each as soon as it may. With every
// kind's pairing fixed the order makes no difference (a pair free once stays
// free), so this decides whether the pairs can clear the board at all.
Played playedOut(Tiles board, std::vector<Step> pairs) {
    Played played;
    played.order.reserve(pairs.size());
    for (bool took = true; took && !pairs.empty();) {
        took = false;
        size_t waiting = 0;
        for (const Step& pair : pairs) {
            if (bothFree(board, pair)) {
                take(board, pair);
                played.order.push_back(pair);
                took = true;
            } else {
                pairs[waiting++] = pair;
            }
        }
        pairs.resize(waiting);
    }
    played.stuck = std::move(pairs);
    played.cleared = board.empty();
    return played;
}

} // namespace

void Known::startDeal(const Board& board) {
    kinds_ = board.kind;
    cleared_.clear();
    unclearable_.clear();
    // The deal looked up last stays, and so do the kinds last found to be
    // no deal's: dealing again costs more than all the rest of most
    // decisions, and play may ask of another board between two of one deal.
    if ((dealt_ && dealtKinds_ == kinds_) || (noDealChecked_ && noDealKinds_ == kinds_)) return;
    const int game = dealOf(kinds_);
    if (game == 0) {
        noDealKinds_ = kinds_;
        noDealChecked_ = true;
        return;
    }
    const Deal deal = dealGame(game);
    Cleared full;
    for (int p = 0; p < kTiles; ++p) full.tiles.add(p);
    for (int step = kPairs - 1; step >= 0; --step) full.order.push_back(deal.steps[step]);
    dealt_ = std::move(full);
    dealtKinds_ = kinds_;
}

Solution Known::recall(const Board& board) {
    if (board.kind != kinds_) startDeal(board);
    const Tiles now = tilesOf(board.present);
    for (auto earlier = unclearable_.rbegin(); earlier != unclearable_.rend(); ++earlier)
        if (reachedFrom(*earlier, now)) {
            keepUnclearable(now);
            return {Verdict::unclearable, {}, 0};
        }
    playingsLeft_ = kMostPlayings;
    nearest_.clear();
    nearestStuck_ = SIZE_MAX;
    std::optional<std::vector<Step>> order;
    for (auto earlier = cleared_.rbegin(); earlier != cleared_.rend() && !order; ++earlier)
        if (now.within(earlier->tiles)) order = mended(*earlier, now);
    // The deal's own order is mended only a little: it is far from most
    // boards of the deal, and those it is near, the first ones, mend at once.
    playingsLeft_ = std::min(playingsLeft_, kMostPlayingsOfTheDeal);
    if (!order && dealt_ && dealtKinds_ == kinds_) order = mended(*dealt_, now);
    if (!order) return {};
    keep({now, *order});
    return {Verdict::clearable, std::move(*order), 0};
}

void Known::remember(const Board& board, const Solution& solution) {
    if (board.kind != kinds_ || solution.verdict == Verdict::undecided) return;
    const Tiles tiles = tilesOf(board.present);
    if (solution.verdict == Verdict::clearable) {
        keep({tiles, solution.order});
        return;
    }
    keepUnclearable(tiles);
}

void Known::tell(const Board& board, const std::vector<Step>& order) {
    if (board.kind != kinds_) startDeal(board);
    const Tiles tiles = tilesOf(board.present);
    for (const Step& pair : order)
        if (!tiles.has(pair.first) || !tiles.has(pair.second) ||
            kinds_[pair.first] != kinds_[pair.second])
            return;
    Played played = playedOut(tiles, order);
    if (played.stuck.empty() && played.cleared) keep({tiles, std::move(played.order)});
}

void Known::keepUnclearable(const Tiles& tiles) {
    if (unclearable_.size() == kKept) unclearable_.erase(unclearable_.begin());
    unclearable_.push_back(tiles);
}

void Known::keep(const Cleared& cleared) {
    if (cleared_.size() == kKept) cleared_.erase(cleared_.begin());
    cleared_.push_back(cleared);
}

// Whether `now` comes from `earlier` by taking free pairs. Taking whichever
// two free tiles of a kind first may pair the kind the wrong way; then the
// answer is no, which claims nothing.
bool Known::reachedFrom(const Tiles& earlier, const Tiles& now) const {
    if (!now.within(earlier)) return false;
    std::vector<int> taken;
    earlier.without(now).forEach([&](int p) { taken.push_back(p); });
    if (static_cast<int>(taken.size()) > kMostTaken) return false;
    Tiles board = earlier;
    for (bool took = true; took && !taken.empty();) {
        took = false;
        for (size_t i = 0; i < taken.size() && !took; ++i)
            for (size_t j = i + 1; j < taken.size() && !took; ++j) {
                const Step pair{static_cast<int16_t>(taken[i]), static_cast<int16_t>(taken[j])};
                if (kinds_[pair.first] != kinds_[pair.second] || !bothFree(board, pair)) continue;
                take(board, pair);
                taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(j));
                taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(i));
                took = true;
            }
    }
    return taken.empty();
}

// The earlier clearing order mended for `now`, or nothing when the mended
// order does not play to the empty board.
std::optional<std::vector<Step>> Known::mended(const Cleared& earlier, const Tiles& now) {
    std::vector<Step> kept, widowed;
    std::array<int16_t, kKinds> alone;
    alone.fill(kNoTile);
    for (const Step& pair : earlier.order) {
        const bool first = now.has(pair.first), second = now.has(pair.second);
        if (first && second) kept.push_back(pair);
        if (first == second) continue;
        const int16_t tile = first ? pair.first : pair.second;
        int16_t& other = alone[kinds_[tile] - 1];
        if (other == kNoTile) {
            other = tile;
        } else {
            widowed.push_back({other, tile});
            other = kNoTile;
        }
    }
    kept.insert(kept.end(), widowed.begin(), widowed.end());
    return repaired(now, std::move(kept));
}

// The pairs played out; failing that, kinds of which a pair stuck paired
// another way, one at a time, for as long as that leaves fewer pairs stuck.
std::optional<std::vector<Step>> Known::repaired(const Tiles& now, std::vector<Step> pairs) {
    Played played = playedOut(now, pairs);
    --playingsLeft_;
    for (int round = 0; round < kRepairRounds && !played.stuck.empty(); ++round) {
        std::optional<std::vector<Step>> better = betterPaired(now, pairs, played);
        if (!better) better = betterPairedTwice(now, pairs, played);
        if (!better) break;
        pairs = std::move(*better);
    }
    if (!played.stuck.empty() || !played.cleared) {
        if (played.stuck.size() < nearestStuck_) {
            nearestStuck_ = played.stuck.size();
            nearest_ = std::move(pairs);
        }
        return std::nullopt;
    }
    return std::move(played.order);
}

// The kinds of the stuck pairs, each once, in the order they stuck.
std::vector<int> Known::stuckKinds(const Played& played) const {
    std::vector<int> kinds;
    for (const Step& stuck : played.stuck)
        if (std::find(kinds.begin(), kinds.end(), kinds_[stuck.first]) == kinds.end())
            kinds.push_back(kinds_[stuck.first]);
    return kinds;
}

// Plays the pairs, when the playings allow: better when they leave fewer
// pairs stuck than `played`, which then becomes how they played.
Known::Try Known::tried(const Tiles& now, const std::vector<Step>& pairs, Played& played) {
    if (playingsLeft_-- <= 0) return Try::spent;
    Played tried = playedOut(now, pairs);
    if (tried.stuck.size() >= played.stuck.size()) return Try::worse;
    played = std::move(tried);
    return Try::better;
}

// The first of the pairs with a stuck kind paired another way that leaves
// fewer pairs stuck, and how it plays; nothing when none does or the
// playings are spent.
std::optional<std::vector<Step>>
Known::betterPaired(const Tiles& now, const std::vector<Step>& pairs, Played& played) {
    for (const int kind : stuckKinds(played))
        for (std::vector<Step>& other : otherPairings(pairs, kind)) {
            const Try result = tried(now, other, played);
            if (result == Try::spent) return std::nullopt;
            if (result == Try::better) return std::move(other);
        }
    return std::nullopt;
}

// The same with two stuck kinds paired another way at once, for when no one
// kind alone does better.
std::optional<std::vector<Step>>
Known::betterPairedTwice(const Tiles& now, const std::vector<Step>& pairs, Played& played) {
    const std::vector<int> kinds = stuckKinds(played);
    for (size_t a = 0; a < kinds.size(); ++a)
        for (const std::vector<Step>& once : otherPairings(pairs, kinds[a]))
            for (size_t b = a + 1; b < kinds.size(); ++b)
                for (std::vector<Step>& twice : otherPairings(once, kinds[b])) {
                    const Try result = tried(now, twice, played);
                    if (result == Try::spent) return std::nullopt;
                    if (result == Try::better) return std::move(twice);
                }
    return std::nullopt;
}

// The pairs with the kind's two pairs paired each of the two other ways;
// none when the kind has one pair.
std::vector<std::vector<Step>> Known::otherPairings(const std::vector<Step>& pairs,
                                                    int kind) const {
    std::vector<size_t> at;
    for (size_t i = 0; i < pairs.size(); ++i)
        if (kinds_[pairs[i].first] == kind) at.push_back(i);
    if (at.size() != 2) return {};
    const Step a = pairs[at[0]], b = pairs[at[1]];
    std::vector<std::vector<Step>> others(2, pairs);
    others[0][at[0]] = {a.first, b.first};
    others[0][at[1]] = {a.second, b.second};
    others[1][at[0]] = {a.first, b.second};
    others[1][at[1]] = {a.second, b.first};
    return others;
}

Known& threadKnown() {
    thread_local Known known;
    return known;
}

} // namespace kolvash::solving
