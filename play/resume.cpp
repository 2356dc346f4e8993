// A game kept between runs: taken out as plain values, and brought back by
// playing its pairs again under the rules, so that a file can never put on
// the board what play could not.
#include "game.h"

#include "solver.h"

#include <string>

namespace kolvash {

SavedGame Game::saved() const {
    SavedGame game;
    game.gameNumber = gameNumber_;
    const auto taken = removedPairs();
    game.taken.assign(taken.begin(), taken.end());
    game.redoable = redoablePairs();
    game.hintsShown = hintsShown_;
    game.demonstrating = demonstrating_;
    game.lostAfter = lostAfter_;
    game.usage = usage_;
    return game;
}

std::optional<std::string> Game::resume(const SavedGame& game) {
    std::optional<std::string> problem = replaySaved(game);
    if (problem) {
        random_.seedFromClock();
        startOver(drawGameNumber(random_));
    }
    return problem;
}

namespace {

std::string pairName(int turn, Step pair) {
    return "pair " + std::to_string(turn + 1) + " (" + std::to_string(pair.first) + " " +
           std::to_string(pair.second) + ")";
}

bool onBoard(int p) {
    return p >= 0 && p < kTiles;
}

// Why the pair cannot be taken from this board; nothing when it can.
std::optional<std::string> whyNotTakeable(const Board& board, Step pair) {
    if (!onBoard(pair.first) || !onBoard(pair.second) || pair.first == pair.second)
        return "names no two positions of the board";
    if (!board.present[pair.first] || !board.present[pair.second]) return "was taken before";
    if (!isFree(board, pair.first) || !isFree(board, pair.second)) return "is not free";
    if (board.kind[pair.first] != board.kind[pair.second]) return "is of two kinds";
    return std::nullopt;
}

} // namespace

std::optional<std::string> Game::replaySaved(const SavedGame& game) {
    if (game.gameNumber < 1 || game.gameNumber > kLastGame)
        return "deal " + std::to_string(game.gameNumber) + " is outside 1..10000";
    if (game.taken.size() + game.redoable.size() > kPairs) return "more pairs than the deal has";
    if (game.demonstrating && !game.redoable.empty()) return "pairs to redo in the demonstration";
    if (game.usage.undos < 0) return "a negative number of undos";
    const int taken = static_cast<int>(game.taken.size());
    if (game.lostAfter && (game.demonstrating || *game.lostAfter < 0 || *game.lostAfter >= taken))
        return "the deal is told lost at a pair it never reached";
    // The last pair of a deal played to its end starts the win replay: such a
    // game was over before it was kept.
    if (!game.demonstrating && game.taken.size() == kPairs) return "the game in it was won";
    startOver(game.gameNumber);
    if (game.demonstrating) startDemonstration();
    for (size_t turn = 0; game.demonstrating && turn < game.taken.size(); ++turn)
        if (game.taken[turn] != deal_.steps[kPairs - 1 - turn])
            return pairName(static_cast<int>(turn), game.taken[turn]) +
                   " is not the demonstration's";
    // The kept game's word on the deal's loss is checked below, once; the
    // solver is asked again at the next removal.
    judging_ = false;
    auto problem = retake(game.taken);
    judging_ = true;
    if (problem) return problem;
    clearing_.reset();
    if (lossWarning_ && game.lostAfter)
        if (auto problem = checkLostMark(*game.lostAfter)) return problem;
    if (auto problem = checkRedoable(game.redoable)) return problem;
    std::copy(game.redoable.begin(), game.redoable.end(), removed_.begin() + removedPairs_);
    redoable_ = static_cast<int>(game.redoable.size());
    hintsShown_ = game.hintsShown;
    usage_ = game.usage;
    if (hintsShown_ && !demonstrating_) markTakeableTiles();
    setUndoMenu();
    return std::nullopt;
}

// The pairs taken again in turn, as the player's two picks would take them;
// a stalemate on the way was told when it happened.
std::optional<std::string> Game::retake(std::span<const Step> pairs) {
    for (size_t turn = 0; turn < pairs.size(); ++turn) {
        if (auto why = whyNotTakeable(board_, pairs[turn]))
            return pairName(static_cast<int>(turn), pairs[turn]) + " " + *why;
        if (removePair(pairs[turn]) == Notice::none) continue;
        dropPendingNotice();
        finishRemoval();
    }
    return std::nullopt;
}

// A kept mark of the deal's loss is shown only when the rules bear it out:
// the board after the marked pair cannot be cleared, the one before it can.
// A mark the solver cannot decide is dropped: the next removal asks again.
std::optional<std::string> Game::checkLostMark(int pairsBefore) {
    const Solution after = solve(boardAfter(pairsBefore + 1));
    if (after.verdict == Verdict::clearable)
        return "the deal is told lost at pair " + std::to_string(pairsBefore + 1) +
               ", after which it can still be cleared";
    if (pairsBefore == 0) {
        knowFullBoard();
        lastClearing_ = std::move(clearing_);
    } else {
        Solution before = solve(boardAfter(pairsBefore));
        if (before.verdict == Verdict::unclearable)
            return "the deal is told lost at pair " + std::to_string(pairsBefore + 1) +
                   ", but it was lost before";
        if (before.verdict == Verdict::clearable) lastClearing_.emplace(std::move(before.order));
    }
    clearing_.reset();
    if (after.verdict == Verdict::unclearable) lostAfter_ = pairsBefore;
    return std::nullopt;
}

// Redo takes its pairs from the board as it stands, one after another.
std::optional<std::string> Game::checkRedoable(std::span<const Step> pairs) const {
    Board board = board_;
    for (size_t turn = 0; turn < pairs.size(); ++turn) {
        if (auto why = whyNotTakeable(board, pairs[turn]))
            return "redo's " + pairName(static_cast<int>(turn), pairs[turn]) + " " + *why;
        board.present[pairs[turn].first] = board.present[pairs[turn].second] = false;
    }
    return std::nullopt;
}

} // namespace kolvash
