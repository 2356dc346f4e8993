#include "board_facts.h"

#include "board.h"
#include "layout.h"

namespace kolvash::ui {

TileFacts tileFacts(const Game& game, int p) {
    const TileView& view = game.views()[p];
    const bool inPlay = game.board().present[p] == 1;
    TileFacts facts;
    facts.kind = game.board().tileKind[p];
    facts.layer = layerOf(p);
    facts.shown = view.visible;
    facts.enabled = view.enabled;
    facts.inPlay = inPlay;
    facts.free = inPlay && tileIsFree(game.board(), p);
    facts.selected = !game.awaitFirst() && game.selPos() == p;
    facts.marked = game.marked(p);
    // The demonstration shows its next pair highlighted, and nothing else.
    facts.nextPair = game.solutionMode() && view.visible && view.set == PictureSet::yai;
    return facts;
}

ShownTiles shownTiles(const Game& game) {
    ShownTiles shown;
    for (int p = 0; p < kTiles; ++p) shown[p] = game.views()[p].visible;
    return shown;
}

BoardFacts boardFacts(const Game& game) {
    std::array<int, kKinds + 1> freeOfKind{};
    for (int p = 0; p < kTiles; ++p)
        if (game.board().present[p] == 1 && tileIsFree(game.board(), p))
            ++freeOfKind[game.board().tileKind[p]];
    BoardFacts facts;
    for (int n : freeOfKind) facts.freePairs += n * (n - 1) / 2;
    facts.tilesLeft = game.remaining();
    facts.demonstrating = game.solutionMode();
    facts.replaying = game.timerRunning();
    return facts;
}

QRect tileRect(int p) {
    return {viewLeft(p), viewTop(p), 56, 68};
}

} // namespace kolvash::ui
