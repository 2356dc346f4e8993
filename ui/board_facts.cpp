/*
 * Condenses the game into small value snapshots. tileFacts joins what the view draws with what the
 * board holds, and the two can differ for one tile: visible, yet not present. Nothing is kept
 * between calls, so a snapshot goes stale at the game's next change.
 */
#include "board_facts.h"

#include "board.h"
#include "layout.h"

namespace kolvash::ui {

TileFacts tileFacts(const Game& game, int p) {
    const TileView& view = game.views()[p];
    const Board& board = game.board();
    TileFacts facts;
    facts.kind = board.kind[p];
    facts.layer = layerOf(p) + 1;
    facts.shown = view.visible;
    facts.enabled = view.enabled;
    facts.inPlay = board.present[p];
    facts.free = board.present[p] && isFree(board, p);
    facts.selected = game.selected() == p;
    facts.marked = game.marked(p);
    // The demonstration shows its next pair highlighted, and nothing else.
    facts.nextPair = game.demonstrating() && view.visible && view.face == Face::highlighted;
    return facts;
}

ShownTiles shownTiles(const Game& game) {
    ShownTiles shown;
    for (int p = 0; p < kTiles; ++p) shown[p] = game.views()[p].visible;
    return shown;
}

BoardFacts boardFacts(const Game& game) {
    const Board& board = game.board();
    const FreeTiles free(board);
    BoardFacts facts;
    for (int kind = 1; kind <= kKinds; ++kind) {
        const int n = free.ofKind(kind);
        // Each unordered choice of two counts once: four free tiles of a kind give 4 * 3 / 2 = 6
        // pairs, three give 3, two give 1, and one or none gives 0.
        facts.freePairs += n * (n - 1) / 2;
    }
    facts.tilesLeft = game.remaining();
    facts.demonstrating = game.demonstrating();
    facts.replaying = game.replaying();
    return facts;
}

QRect tileArea(int p) {
    return {tileLeft(p), tileTop(p), kTileWidth, kTileHeight};
}

} // namespace kolvash::ui
