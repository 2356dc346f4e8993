// The keyboard cursor's moves on a table of board situations: gaps in rows
// and columns, layer changes over empty layers, the tile under the cursor
// taken away, the empty board; and its jumps between free tiles on a fixed
// deal.
#include "cursor.h"
#include "deal.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

namespace kolvash {
namespace {

// Inclusive runs of positions.
struct Run {
    int first;
    // Included in the run, so {0, 0} is one tile and {48, 87} the whole of layer 2.
    int last;
};

ShownTiles boardWithout(const std::vector<Run>& hidden) {
    ShownTiles shown;
    // The array is declared without values, so it has to be filled before the runs are cut out.
    shown.fill(true);
    for (const Run& run : hidden)
        for (int p = run.first; p <= run.last; ++p) shown[p] = false;
    return shown;
}

ShownTiles boardWithOnly(const std::vector<int>& kept) {
    ShownTiles shown{};
    for (int p : kept) shown[p] = true;
    return shown;
}

// Layer 1 is 8 x 6 (positions 0..47), layer 2 8 x 5 (48..87), layer 3 6 x 5
// (88..117), layer 4 4 x 3 (118..129), layer 5 2 x 2 (130..133), layer 6 2 x 1.
const ShownTiles kFull = boardWithout({});
const ShownTiles kLayer2Gone = boardWithout({{48, 87}});

struct MoveCase {
    std::string name;
    ShownTiles shown;
    int from;
    Move move;
    int expected;
};

TEST(Cursor, MovesOnBoardSituations) {
    // In layer 1 a position is row * 8 + column, so 9 is row 1, column 1. Sideways moves look
    // along the row first, then in other rows for a tile further that way: from 0 with 1..7 gone,
    // that is 9. Ties go up and left: from 8 with the rest of its row gone, 1 and 17 are equally
    // near and 1 wins. Layer 3 is two columns narrower than layer 2, so 88 lies over 49, and over
    // 1 once layer 2 is gone. In this table kNoTile comes back just for the empty board.
    const MoveCase cases[] = {
        {"right along a full row", kFull, 0, Move::right, 1},
        {"left at the start of a row stays", kFull, 8, Move::left, 8},
        {"right at the end of the top layer stays", kFull, 135, Move::right, 135},
        {"right across a gap", boardWithout({{1, 2}}), 0, Move::right, 3},
        {"right when the rest of the row is gone: nearest row", boardWithout({{1, 7}}), 0,
         Move::right, 9},
        {"right, rows above and below alike: the upper", boardWithout({{9, 15}}), 8, Move::right,
         1},
        {"left in the top layer", kFull, 135, Move::left, 134},
        {"up in a full layer", kFull, 9, Move::up, 1},
        {"up over a gap in the column: nearest column, left first", boardWithout({{1, 1}}), 9,
         Move::up, 0},
        {"up across an emptied row", boardWithout({{8, 15}}), 17, Move::up, 1},
        {"up in the top row stays", kFull, 3, Move::up, 3},
        {"down in the bottom row stays", kFull, 40, Move::down, 40},
        {"down in layer 2", kFull, 48, Move::down, 56},
        {"layer up: the tile resting on it", kFull, 0, Move::layerUp, 48},
        {"layer down: the tile under it", kFull, 55, Move::layerDown, 7},
        {"layer down from layer 3", kFull, 88, Move::layerDown, 49},
        {"layer up over an empty layer", kLayer2Gone, 0, Move::layerUp, 88},
        {"layer down over an empty layer", kLayer2Gone, 88, Move::layerDown, 1},
        {"layer up over two empty layers", boardWithout({{48, 117}}), 0, Move::layerUp, 118},
        {"layer down from the top", kFull, 134, Move::layerDown, 130},
        {"layer up from the top stays", kFull, 135, Move::layerUp, 135},
        {"layer down from layer 1 stays", kFull, 20, Move::layerDown, 20},
        {"first tile", kFull, 50, Move::first, 0},
        {"last tile", kFull, 50, Move::last, 135},
        {"first tile when 0 is gone", boardWithout({{0, 0}, {135, 135}}), 50, Move::first, 1},
        {"last tile when 135 is gone", boardWithout({{0, 0}, {135, 135}}), 50, Move::last, 134},
        {"no cursor yet: any key goes to the first tile", kFull, kNoTile, Move::right, 0},
        {"no cursor yet: End goes to the last tile", kFull, kNoTile, Move::last, 135},
        {"no cursor yet, tile 0 gone", boardWithout({{0, 0}}), kNoTile, Move::down, 1},
        {"from a tile taken away: measured from its place", boardWithout({{1, 1}}), 1, Move::right,
         2},
        {"from a tile taken away, nothing ahead: the nearest tile", boardWithOnly({0, 2, 9}), 1,
         Move::up, 0},
        {"empty board", boardWithOnly({}), 5, Move::right, kNoTile},
        {"empty board, no cursor", boardWithOnly({}), kNoTile, Move::first, kNoTile},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(moveCursor(c.shown, c.from, c.move), c.expected);
    }
}

struct NearestCase {
    std::string name;
    ShownTiles shown;
    int from;
    int expected;
};

TEST(Cursor, NearestTileWhenTheCursorsTileGoesAway) {
    // Straight down comes before sideways. With 134 gone the answer is 130 under it, not its
    // neighbour 135; with 130 gone as well the search goes on down to 123, row 1, column 1 of
    // layer 4 (118 + 4 + 1). Without a cursor the answer is kNoTile even on a full board, whereas
    // moveCursor would go to a tile.
    const NearestCase cases[] = {
        {"its own tile while shown", kFull, 60, 60},
        {"top tile gone: the one it rested on", boardWithout({{134, 134}}), 134, 130},
        {"both top tiles gone", boardWithout({{134, 135}}), 135, 131},
        {"layer 5 gone too: the tile seen in its place before the neighbour",
         boardWithout({{130, 134}}), 134, 123},
        {"in a row: left and right alike, the left", boardWithOnly({0, 2, 40}), 1, 0},
        {"the layer beneath is nearer than the row", boardWithout({{48, 48}}), 48, 0},
        {"empty board", boardWithOnly({}), 7, kNoTile},
        {"no cursor", kFull, kNoTile, kNoTile},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nearestTile(c.shown, c.from), c.expected);
    }
}

// Every shown tile can be reached by keys from the first one, and no key
// ever lands on a hidden tile: on the full board and on boards thinned out
// at random.
TEST(Cursor, EveryShownTileCanBeReached) {
    constexpr Move kMoves[] = {Move::left,    Move::right,     Move::up,    Move::down,
                               Move::layerUp, Move::layerDown, Move::first, Move::last};
    // The standard fixes the output of mt19937 for a given seed, and the plain remainder adds
    // nothing library-dependent, so a board number in a failure means the same board on every run.
    std::mt19937 random(20240611);
    std::vector<ShownTiles> boards{kFull};
    for (int i = 0; i < 100; ++i) {
        ShownTiles shown;
        // The percentage of tiles to keep, drawn per board: 0 gives an empty board, 99 a nearly
        // full one.
        const int keep = static_cast<int>(random() % 100);
        for (bool& tile : shown) tile = static_cast<int>(random() % 100) < keep;
        boards.push_back(shown);
    }
    for (size_t i = 0; i < boards.size(); ++i) {
        SCOPED_TRACE("board " + std::to_string(i));
        const ShownTiles& shown = boards[i];
        std::array<bool, kTiles> reached{};
        std::deque<int> todo;
        const int start = moveCursor(shown, kNoTile, Move::first);
        // On an empty board the queue stays empty, and reached, all false, still equals shown.
        if (start != kNoTile) {
            reached[start] = true;
            todo.push_back(start);
        }
        bool landedOnHidden = false;
        while (!todo.empty()) {
            const int from = todo.front();
            todo.pop_front();
            for (Move move : kMoves) {
                const int to = moveCursor(shown, from, move);
                // The loop runs only if some tile is shown, so kNoTile is a wrong answer here too.
                // It is tested first because it is no index into shown.
                landedOnHidden |= to == kNoTile || !shown[to];
                // Queuing a tile once, when first reached, ends the walk after at most 136 tiles
                // with eight moves each.
                if (to != kNoTile && !reached[to]) {
                    reached[to] = true;
                    todo.push_back(to);
                }
            }
        }
        EXPECT_FALSE(landedOnHidden);
        // Equality works both ways: a shown tile left out breaks it, and so does a hidden one
        // reached.
        EXPECT_EQ(reached, shown);
    }
}

// Game 1 as dealt, and with some tiles taken away. On the full board the free
// tiles are the ends of every row of layers 2, 3 and 4 and both top tiles:
// 48 55 56 63 64 71 72 79 80 87 | 88 93 94 99 100 105 106 111 112 117 |
// 118 121 122 125 126 129 | 134 135. Of their kinds, 25 lies free at 64, 80
// and 135 (its fourth tile, 132, lies under 134 and 135), 4 at 48 and 122,
// 13 only at 134.
Board gameOne(const std::vector<int>& taken = {}) {
    Board board;
    board.kind = dealGame(1).kinds;
    board.present.fill(true);
    // Only present changes; the kind of a taken tile stays recorded, so a lookup by kind has to
    // check present as well.
    for (int p : taken) board.present[p] = false;
    return board;
}

// The kinds are still those of game 1, so kept tiles match each other just as they do on the full
// board.
Board gameOneWithOnly(const std::vector<int>& kept) {
    Board board = gameOne();
    board.present.fill(false);
    for (int p : kept) board.present[p] = true;
    return board;
}

struct JumpCase {
    std::string name;
    Board board;
    int from;
    Order order;
    int expected;
};

TEST(Cursor, JumpsToTheNextFreeTileInReadingOrder) {
    const Board full = gameOne();
    // The jump goes by position number and starts beyond the cursor, which need not be on a free
    // tile: from 60, held between its neighbours, next is 63 and previous 56. With 134 and 135
    // taken, 129 leads to 130, now uncovered. A lone free tile is found again after the wrap, so 5
    // leads back to 5; kNoTile is left for the board without tiles.
    const JumpCase cases[] = {
        {"no cursor yet: the first free tile", full, kNoTile, Order::next, 48},
        {"no cursor yet, backwards: the last free tile", full, kNoTile, Order::previous, 135},
        {"from a covered tile", full, 0, Order::next, 48},
        {"along a row: its other end", full, 48, Order::next, 55},
        {"on to the next row", full, 55, Order::next, 56},
        {"back to the end of the row before", full, 56, Order::previous, 55},
        {"from a held tile mid-row, forwards", full, 60, Order::next, 63},
        {"from a held tile mid-row, backwards", full, 60, Order::previous, 56},
        {"across layers", full, 87, Order::next, 88},
        {"past the layer under the top", full, 129, Order::next, 134},
        {"wraps at the end", full, 135, Order::next, 48},
        {"wraps at the start", full, 48, Order::previous, 135},
        {"a tile uncovered by a removal counts, a removed one not", gameOne({134, 135}), 129,
         Order::next, 130},
        {"the only free tile stays", gameOneWithOnly({5}), 5, Order::next, 5},
        {"the only free tile, from elsewhere", gameOneWithOnly({5}), 100, Order::previous, 5},
        {"an empty board", gameOneWithOnly({}), 0, Order::next, kNoTile},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextFreeTile(c.board, c.from, c.order), c.expected);
    }
}

struct PartnerCase {
    std::string name;
    Board board;
    int from;
    // Sets the kind looked for; from only tells where the search starts, so the two may differ.
    int selected;
    int expected;
};

TEST(Cursor, JumpsToTheSelectedTilesPartnersInTurn) {
    const Board full = gameOne();
    // Kind 25 is free at 64, 80 and 135. With 64 selected, 80 leads to 135, and 135 wraps round to
    // 80, passing over 64 itself. Taking 134 and 135 frees 132, so 80 then leads there. Tile 134
    // has no free partner, and the answer is kNoTile rather than the cursor's place.
    const PartnerCase cases[] = {
        {"from the selected tile: its first partner", full, 64, 64, 80},
        {"from the first partner: the second", full, 80, 64, 135},
        {"round past the selected tile", full, 135, 64, 80},
        {"from elsewhere: the next partner after the cursor", full, 100, 64, 135},
        {"no cursor yet", full, kNoTile, 64, 80},
        {"one partner only: it stays there", full, 122, 48, 122},
        {"a partner uncovered by a removal", gameOne({134, 135}), 80, 64, 132},
        {"no free partner", full, 134, 134, kNoTile},
        {"nothing selected", full, 64, kNoTile, kNoTile},
    };
    for (const PartnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextPartner(c.board, c.from, c.selected), c.expected);
    }
}

struct KindCase {
    std::string name;
    Board board;
    // This tile also sets the kind, so without a cursor, or on a taken tile, there is nothing to
    // look for and the answer is kNoTile.
    int from;
    Order order;
    int expected;
};

// Game 1's kind 4 lies at 24 (covered), 48 (free), 82 (held and covered) and
// 122 (free); kind 13 at 3, 21, 65 and 134.
TEST(Cursor, WalksAmongTheTilesOfAKindBlockedOnesToo) {
    const Board full = gameOne();
    const KindCase cases[] = {
        {"from a covered tile to the next of its kind", full, 24, Order::next, 48},
        {"on to a blocked one", full, 48, Order::next, 82},
        {"round from the last to the first", full, 122, Order::next, 24},
        {"backwards round from the first", full, 24, Order::previous, 122},
        {"a taken tile is passed by", gameOne({82}), 48, Order::next, 122},
        {"the last of its kind stays", gameOneWithOnly({65}), 65, Order::next, 65},
        {"a tile not in play goes nowhere", gameOne({134}), 134, Order::next, kNoTile},
        {"no cursor yet", full, kNoTile, Order::next, kNoTile},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextOfKind(c.board, c.from, c.order), c.expected);
    }
}

TEST(Cursor, ListsTheOtherTilesOfAKindFromTheCursorOn) {
    const Board full = gameOne();
    // The list starts after the cursor and wraps: for 48 it is 82, 122, then 24. From 134, the
    // last of its kind, it wraps at once to 3. The tile itself is left out, so a lone 65 gives an
    // empty list where nextOfKind gives 65. The parentheses keep the macro from splitting the
    // vector at its commas.
    EXPECT_EQ(othersOfKind(full, 48), (std::vector<int>{82, 122, 24}));
    EXPECT_EQ(othersOfKind(full, 134), (std::vector<int>{3, 21, 65}));
    EXPECT_EQ(othersOfKind(gameOne({3, 65}), 21), (std::vector<int>{134}));
    EXPECT_EQ(othersOfKind(gameOneWithOnly({65}), 65), std::vector<int>{});
    EXPECT_EQ(othersOfKind(gameOne({134}), 134), std::vector<int>{});
}

} // namespace
} // namespace kolvash
