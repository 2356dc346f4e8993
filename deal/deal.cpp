#include "builder.h"

#include <utility>

namespace kolvash {
namespace {

bool filled(const Attempt& attempt, int p) {
    return attempt.kinds[p] != 0;
}

// An empty slot of the table beneath counts as support.
bool supported(const Attempt& attempt, int p) {
    for (const int16_t q : below[p])
        if (q != kNoTile && !filled(attempt, q)) return false;
    return true;
}

// A filled run of a row only ever grows at its ends, so every row stays one
// unbroken run and each tile is at an end of its run when its pair is taken.
bool joinsRow(const Attempt& attempt, int p) {
    if (!attempt.rowStarted[rowOf[p]]) return true;
    switch (rowEnd[p]) {
    case RowEnd::left:
        return filled(attempt, p + 1);
    case RowEnd::right:
        return filled(attempt, p - 1);
    case RowEnd::inside:
        break;
    }
    return filled(attempt, p - 1) || filled(attempt, p + 1);
}

// Every entry swaps with one drawn from all of them, visited ones included.
void shuffle(Random& random, Candidates& candidates) {
    const int n = candidates.count;
    for (int j = 0; j < n; ++j)
        std::swap(candidates.positions[j],
                  candidates.positions[indexBelow(random.nextUniform(), n)]);
}

void place(Attempt& attempt, int pair, int p) {
    attempt.kinds[p] = static_cast<int8_t>(kindOfPair(pair));
    attempt.rowStarted[rowOf[p]] = true;
}

} // namespace

Candidates collectCandidates(const Attempt& attempt) {
    Candidates candidates;
    for (int p = 0; p < kTiles; ++p)
        if (!filled(attempt, p) && supported(attempt, p) && joinsRow(attempt, p))
            candidates.positions[candidates.count++] = static_cast<int16_t>(p);
    return candidates;
}

bool refused(const Attempt& attempt, int a, int b) {
    return rowOf[a] == rowOf[b] && a - b != 1 && b - a != 1 && !attempt.rowStarted[rowOf[a]];
}

PairOrder shufflePairs(Random& random) {
    PairOrder order;
    for (int i = 0; i < kPairs; ++i) order[i] = static_cast<int16_t>(i);
    for (int i = 0; i < kPairs; ++i)
        std::swap(order[i], order[indexBelow(random.nextUniform(), kPairs)]);
    return order;
}

std::optional<Deal> tryBuild(Random& random, const PairOrder& order) {
    Attempt attempt;
    Deal deal;
    deal.pairOrder = order;
    for (int step = 0; step < kPairs; ++step) {
        Candidates candidates = collectCandidates(attempt);
        if (candidates.count < 2) return std::nullopt;
        const auto& c = candidates.positions;
        do shuffle(random, candidates);
        while (refused(attempt, c[0], c[1]));
        place(attempt, order[step], c[0]);
        place(attempt, order[step], c[1]);
        deal.steps[step] = {c[0], c[1]};
    }
    deal.kinds = attempt.kinds;
    return deal;
}

Deal buildDeal(Random& random) {
    for (int attempts = 1;; ++attempts) {
        const PairOrder order = shufflePairs(random);
        if (std::optional<Deal> deal = tryBuild(random, order)) {
            deal->attempts = attempts;
            return *deal;
        }
    }
}

Deal dealGame(int gameNumber) {
    Random random;
    random.resetSequence();
    random.seedFromNumber(gameNumber);
    return buildDeal(random);
}

} // namespace kolvash
