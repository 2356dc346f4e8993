#include "deal.h"

#include <utility>

namespace kolvash {
namespace {

bool supported(const Board& board, int q) {
    if (q < kLayers[1].first) return true;
    for (int k = 1; k <= 4; ++k)
        if (board.tileKind[below[k][q]] == 0) return false;
    return true;
}

// A filled run of a row only ever grows at its ends, so every row stays one
// unbroken run and each tile is at an end of its run when its pair is taken.
bool joinsRow(const Board& board, const Construction& build, int q) {
    if (build.rowStarted[rowOf[q]] == 0) return true;
    if (rowEnd[q] == 1) return board.tileKind[q + 1] != 0;
    if (rowEnd[q] == 2) return board.tileKind[q - 1] != 0;
    return board.tileKind[q - 1] != 0 || board.tileKind[q + 1] != 0;
}

void shufflePass(Random& random, Construction& build, int n) {
    for (int j = 1; j <= n; ++j) {
        const int r = truncate(random.nextUniform(), n) + 1;
        std::swap(build.candidates[j], build.candidates[r]);
    }
}

void placePair(Board& board, Construction& build, int step, int a, int b) {
    const auto kind = static_cast<int16_t>(kindOfPair(build.pairOrder[step]));
    board.tileKind[a] = kind;
    board.tileKind[b] = kind;
    build.rowStarted[rowOf[a]] = 1;
    build.rowStarted[rowOf[b]] = 1;
    build.solution[1][step] = static_cast<int16_t>(a);
    build.solution[2][step] = static_cast<int16_t>(b);
}

} // namespace

int collectCandidates(const Board& board, Construction& build) {
    build.candidates.fill(0);
    int n = 0;
    for (int q = 0; q < kTiles; ++q)
        if (board.tileKind[q] == 0 && supported(board, q) && joinsRow(board, build, q))
            build.candidates[++n] = static_cast<int16_t>(q);
    return n;
}

bool refused(const Construction& build, int a, int b) {
    return rowOf[a] == rowOf[b] && (a - b != 1 && b - a != 1) && build.rowStarted[rowOf[a]] == 0;
}

void newgame(Random& random, Board& board, Construction& build) {
    for (int i = 0; i < kPairs; ++i) build.pairOrder[i] = static_cast<int16_t>(i);
    // Every step draws its partner from all 68 entries, visited ones included.
    for (int i = 0; i < kPairs; ++i) {
        const int r = truncate(random.nextUniform(), kPairs);
        std::swap(build.pairOrder[i], build.pairOrder[r]);
    }
    board.tileKind.fill(0);
}

void tumu(Random& random, Board& board, Construction& build) {
    build.dealFailed = 0;
    build.rowStarted.fill(0);
    board.tileKind[kTiles] = 1;
    for (int step = 0; step < kPairs; ++step) {
        const int n = collectCandidates(board, build);
        if (n < 2) {
            build.dealFailed = 1;
            return;
        }
        do shufflePass(random, build, n);
        while (refused(build, build.candidates[1], build.candidates[2]));
        placePair(board, build, step, build.candidates[1], build.candidates[2]);
    }
    for (int p = 0; p < kTiles; ++p) board.present[p] = 1;
}

void buildDeal(Random& random, Board& board, Construction& build) {
    build.attempts = 0;
    do {
        newgame(random, board, build);
        tumu(random, board, build);
        ++build.attempts;
    } while (build.dealFailed == 1);
}

void dealGame(int gameNo, Random& random, Board& board, Construction& build) {
    random.resetSequence();
    random.seedFromNumber(static_cast<int16_t>(gameNo));
    buildDeal(random, board, build);
}

std::string captionFor(int gameNo) {
    return "Kolvash #" + std::to_string(gameNo);
}

} // namespace kolvash
