#include "cursor.h"

#include <array>
#include <cstdlib>
#include <optional>

namespace kolvash {

namespace {

// Where a position lies: its grid cell in its layer, its place on the table
// and its place on screen, where each layer is drawn a little further up and
// to the left.
struct Place {
    int layer;
    int row;
    int column;
    int tableLeft;
    int tableTop;
    int left;
    int top;
};

Place placeOf(int p) {
    const int depth = kLayerShift * layerOf(p);
    return {.layer = layerOf(p),
            .row = layerRowOf(p),
            .column = columnOf(p),
            .tableLeft = tileLeft(p) + depth,
            .tableTop = tileTop(p) + depth,
            .left = tileLeft(p),
            .top = tileTop(p)};
}

int square(int n) {
    return n * n;
}

int tableDistance(const Place& a, const Place& b) {
    return square(a.tableLeft - b.tableLeft) + square(a.tableTop - b.tableTop);
}

int screenDistance(const Place& a, const Place& b) {
    return square(a.left - b.left) + square(a.top - b.top);
}

// Whether two cells share some area on the table.
bool overlap(const Place& a, const Place& b) {
    return std::abs(a.tableLeft - b.tableLeft) < kCellWidth &&
           std::abs(a.tableTop - b.tableTop) < kCellHeight;
}

// How good a candidate is: smaller is better, compared in order.
using Rank = std::array<int, 3>;

// The shown tile of smallest rank; `rankOf` gives nothing for a tile that
// does not qualify. Among equal ranks the lowest position wins.
template <typename RankOf>
int best(const ShownTiles& shown, RankOf rankOf) {
    int found = kNoTile;
    Rank bestRank{};
    for (int q = 0; q < kTiles; ++q) {
        if (!shown[q]) continue;
        const std::optional<Rank> rank = rankOf(q, placeOf(q));
        if (rank && (found == kNoTile || *rank < bestRank)) {
            found = q;
            bestRank = *rank;
        }
    }
    return found;
}

// Left (-1) or right (+1): the own row first, then the nearest row that has a
// tile on that side.
int sideways(const ShownTiles& shown, const Place& from, int side) {
    return best(shown, [&](int, const Place& at) -> std::optional<Rank> {
        const int ahead = (at.column - from.column) * side;
        if (at.layer != from.layer || ahead <= 0) return std::nullopt;
        return Rank{std::abs(at.row - from.row), ahead, 0};
    });
}

// Up (-1) or down (+1): the nearest row on that side, its nearest column.
int vertical(const ShownTiles& shown, const Place& from, int side) {
    return best(shown, [&](int, const Place& at) -> std::optional<Rank> {
        const int ahead = (at.row - from.row) * side;
        if (at.layer != from.layer || ahead <= 0) return std::nullopt;
        return Rank{ahead, std::abs(at.column - from.column), 0};
    });
}

// Up (+1) or down (-1) a layer: the nearest layer that has tiles, the tile
// nearest in place there (on the table, then as drawn).
int layerChange(const ShownTiles& shown, const Place& from, int side) {
    return best(shown, [&](int, const Place& at) -> std::optional<Rank> {
        const int ahead = (at.layer - from.layer) * side;
        if (ahead <= 0) return std::nullopt;
        return Rank{ahead, tableDistance(at, from), screenDistance(at, from)};
    });
}

int end(const ShownTiles& shown, bool last) {
    return best(shown, [&](int q, const Place&) -> std::optional<Rank> {
        return Rank{last ? -q : q, 0, 0};
    });
}

int target(const ShownTiles& shown, const Place& from, Move move) {
    switch (move) {
    case Move::left:
        return sideways(shown, from, -1);
    case Move::right:
        return sideways(shown, from, +1);
    case Move::up:
        return vertical(shown, from, -1);
    case Move::down:
        return vertical(shown, from, +1);
    case Move::layerUp:
        return layerChange(shown, from, +1);
    case Move::layerDown:
        return layerChange(shown, from, -1);
    case Move::first:
        return end(shown, false);
    case Move::last:
        return end(shown, true);
    }
    return kNoTile;
}

bool onBoard(int p) {
    return p >= 0 && p < kTiles;
}

// The first tile after `from` in reading order, in the direction of `order`,
// for which `wanted` holds; `from` itself comes last, after the full round.
template <typename Wanted>
int nextInReadingOrder(int from, Order order, Wanted wanted) {
    const int step = order == Order::next ? 1 : kTiles - 1;
    const int start = onBoard(from) ? from : (order == Order::next ? kTiles - 1 : 0);
    for (int i = 1; i <= kTiles; ++i) {
        const int p = (start + i * step) % kTiles;
        if (wanted(p)) return p;
    }
    return kNoTile;
}

bool freeInPlay(const Board& board, int p) {
    return board.present[p] && isFree(board, p);
}

} // namespace

int moveCursor(const ShownTiles& shown, int from, Move move) {
    if (!onBoard(from)) return end(shown, move == Move::last);
    const int to = target(shown, placeOf(from), move);
    if (to != kNoTile) return to;
    return nearestTile(shown, from);
}

int nearestTile(const ShownTiles& shown, int from) {
    if (!onBoard(from)) return kNoTile;
    if (shown[from]) return from;
    const Place place = placeOf(from);
    return best(shown, [&](int, const Place& at) -> std::optional<Rank> {
        const int height = overlap(at, place) ? -at.layer : 0;
        return Rank{height, tableDistance(at, place), screenDistance(at, place)};
    });
}

int nextFreeTile(const Board& board, int from, Order order) {
    return nextInReadingOrder(from, order, [&](int p) { return freeInPlay(board, p); });
}

int nextPartner(const Board& board, int from, int selected) {
    if (!onBoard(selected)) return kNoTile;
    return nextInReadingOrder(from, Order::next, [&](int p) {
        return p != selected && board.kind[p] == board.kind[selected] && freeInPlay(board, p);
    });
}

int nextOfKind(const Board& board, int from, Order order) {
    if (!onBoard(from) || !board.present[from]) return kNoTile;
    return nextInReadingOrder(
        from, order, [&](int p) { return board.present[p] && board.kind[p] == board.kind[from]; });
}

std::vector<int> othersOfKind(const Board& board, int p) {
    std::vector<int> others;
    for (int q = nextOfKind(board, p, Order::next); q != kNoTile && q != p;
         q = nextOfKind(board, q, Order::next))
        others.push_back(q);
    return others;
}

} // namespace kolvash
