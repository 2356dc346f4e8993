/*
 * Copies what the keyboard cursor and the spoken side need out of the live game into plain values,
 * which callers can keep and compare after the game has moved on. Nothing is cached: each call
 * reads the game afresh. Tile and board facts describe the present, while a Moment taken before a
 * change is meant to be held against one taken after it.
 */
#include "board_facts.h"

#include "board.h"

namespace kolvash::ui {

TileFacts tileFacts(const Game& game, int p) {
    const TileView& view = game.views()[p];
    const Board& board = game.board();
    TileFacts facts;
    facts.kind = board.kind[p];
    facts.layer = layerOf(p) + 1;
    facts.row = layerRowOf(p) + 1;
    facts.column = columnOf(p) + 1;
    facts.shown = view.visible;
    facts.enabled = view.enabled;
    facts.inPlay = board.present[p];
    facts.free = board.present[p] && isFree(board, p);
    // The count takes in the tile itself, so 2 means one other free tile; a lone free tile gives 1
    // and has no partner.
    facts.partnerFree = facts.free && FreeTiles(board).ofKind(facts.kind) >= 2;
    facts.selected = game.selected() == p;
    facts.marked = game.marked(p);
    const Step next = game.demonstrationPair();
    // A tile already taken does not count as part of the next pair.
    facts.nextPair =
        game.demonstrating() && board.present[p] && (p == next.first || p == next.second);
    return facts;
}

ShownTiles shownTiles(const Game& game) {
    ShownTiles shown;
    for (int p = 0; p < kTiles; ++p) shown[p] = game.views()[p].visible;
    return shown;
}

BoardFacts boardFacts(const Game& game) {
    BoardFacts facts;
    facts.freePairs = FreeTiles(game.board()).pairsAtOnce();
    facts.tilesLeft = game.remaining();
    facts.demonstrating = game.demonstrating();
    facts.replaying = game.replaying();
    facts.lost = game.lossShown();
    return facts;
}

Moment momentOf(const Game& game) {
    Moment moment;
    moment.gameNumber = game.gameNumber();
    moment.tilesLeft = game.remaining();
    moment.freePairs = FreeTiles(game.board()).pairsAtOnce();
    for (int p = 0; p < kTiles; ++p) moment.markedTiles += game.marked(p) ? 1 : 0;
    moment.hintsShown = game.hintsShown();
    moment.demonstrating = game.demonstrating();
    moment.replaying = game.replaying();
    moment.lost = game.lossShown();
    moment.selected = game.selected().value_or(kNoTile);
    moment.peeked = game.peek() ? game.peek()->position : kNoTile;
    return moment;
}

} // namespace kolvash::ui
