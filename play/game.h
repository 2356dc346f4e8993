// The game: the board in play, the deal's recorded clearing order, what the
// player has removed, and every move a player can make, in the order the
// rules give.
//
// The window owns no rules. After each call it reads views(), peek(), the
// menu state and the modes, and draws them; each mouse event, menu command
// and timer tick maps to one call here. The game keeps no timers and calls
// nothing back: where a move needs the window part-way (a beep and a modal
// notice), it stops and returns a Notice; the window shows it and then calls
// the matching continuation, which runs the rest of the move.
#pragma once

#include "board.h"
#include "deal.h"
#include "random.h"
#include "saved_game.h"
#include "view.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolvash {

class Game {
public:
    // A game before its first deal: nothing on the board, every menu entry
    // enabled.
    Game();

    // ---- dealing ----
    // The first deal: a random game number, dealt.
    void start();
    // A random game number, dealt from its start with hints off.
    void newRandomGame();
    // The game-number dialog's answer: the text typed when OK was pressed, or
    // nothing when it was cancelled or closed (the game goes on untouched).
    // A number outside 1..10000 deals the current number afresh.
    void chooseGame(std::optional<std::string_view> typed);

    // ---- the loss of the deal ----
    // After each removal in play the game knows whether the board can still
    // be cleared. The warning, on unless switched off, tells the first
    // removal after which it cannot, and offers to undo every pair taken
    // since the last board that could.
    void setLossWarning(bool on);
    bool lossWarning() const { return lossWarning_; }
    // The warning is up: the board cannot be cleared any more.
    bool lossShown() const { return lossWarning_ && lostAfter_.has_value(); }
    // The last removal was the one that lost the deal, and the warning is on.
    bool lossJustShown() const { return lossShown() && *lostAfter_ == removedPairs_ - 1; }
    // Undoes every pair taken since the last board that could be cleared.
    void backToClearable();
    std::optional<int> lostAfter() const { return lostAfter_; }

    // ---- a game kept between runs ----
    // The game as it stands, for a later run; a selection is no part of it.
    SavedGame saved() const;
    // Deals the saved game's number and plays its pairs again by the rules,
    // giving the same board, menu, hint marks and demonstration. When the
    // saved game breaks a rule (a number outside 1..10000, a pair not free at
    // its turn or of two kinds, ...), says what it found and deals a random
    // game in its place, as start() does.
    std::optional<std::string> resume(const SavedGame& game);
    // What the player has leant on since this deal began.
    const Usage& usage() const { return usage_; }
    // Counts the deals made, so that a deal of the same number again is told
    // from the one before.
    int deals() const { return deals_; }

    // ---- picks ----
    // One pick of the tile at p: selects, deselects or removes a pair; a
    // blocked tile is peeked at instead.
    Notice pick(int p);
    // The mouse on a tile view or on the background. In the demonstration any
    // press takes the highlighted pair away.
    Notice pressTile(int p);
    Notice doubleClickTile(int p);
    void release();
    Notice pressBackground();
    Notice doubleClickBackground();
    // The rest of the move that raised the stalemate notice; nothing unless
    // that notice is pending.
    Notice stalemateClosed();

    // ---- commands: each does nothing unless commandAvailable() ----
    // Puts the last removed pair back.
    void undo();
    // Takes again the pair that the last undo put back, as a removal: it may
    // end in the stalemate notice or the win. Any other removal, a new deal,
    // back to start and the demonstration forget what undo put back.
    Notice redo();
    // Puts every tile back and ends the demonstration.
    void backToStart();
    void toggleHints();
    // The recorded clearing order from the full board, one pair per press.
    void startDemonstration();

    // ---- the win replay ----
    // Shows the next removed pair again, newest first; congratulates after
    // the last one.
    Notice replayTick();
    // The congratulations closed with "はい": a new random game.
    void congratulationsAccepted();

    // Whether a menu command can act now: its entry enabled and, for the
    // Game menu's entries and their shortcut keys, the drop-down too.
    bool commandAvailable(MenuItem item) const;
    bool menuEnabled(MenuItem item) const { return menuEnabled_[static_cast<int>(item)]; }

    // ---- what the window shows ----
    const std::array<TileView, kTiles>& views() const { return views_; }
    const std::optional<Peek>& peek() const { return peek_; }
    const Board& board() const { return board_; }
    const Deal& deal() const { return deal_; }
    bool dealt() const { return gameNumber_ != 0; }
    int gameNumber() const { return gameNumber_; }
    int remaining() const { return kTiles - 2 * removedPairs_; }
    std::optional<int> selected() const { return selected_; }
    bool marked(int p) const { return marked_[p]; }
    bool hintsShown() const { return hintsShown_; }
    bool demonstrating() const { return demonstrating_; }
    // The win replay runs: the window ticks replayTick() until it ends.
    bool replaying() const { return replaying_; }
    // The pair the demonstration takes next.
    Step demonstrationPair() const { return demonstrationPair_; }
    // The pair that undo would put back; nothing when no pair is removed.
    std::optional<Step> lastRemoved() const {
        if (removedPairs_ == 0) return std::nullopt;
        return removed_[removedPairs_ - 1];
    }
    // The pairs taken so far, oldest first.
    std::span<const Step> removedPairs() const {
        return {removed_.data(), static_cast<size_t>(removedPairs_)};
    }
    // The pairs redo can take again, the next one first.
    std::vector<Step> redoablePairs() const;

private:
    // What is left of a press in the demonstration when its first pick
    // raised a notice: the second pick, and whether it also needs tiles left.
    enum class SecondPick : uint8_t { none, always, whileTilesLeft };

    void dealNumber(int gameNumber);
    void startOver(int gameNumber);
    void setFace(int p, Face face);
    void setAllFaces(Face face);
    void select(int p);
    void peekAt(int p);
    Notice removePair(Step pair);
    void forgetRedo();
    void takeBackOne();
    void judgeRemoval(Step pair);
    void judgeUndo(Step pair);
    void knowFullBoard();
    void relearn();
    Board boardAfter(int pairs) const;
    void setUndoMenu();
    Notice finishRemoval();
    void dropPendingNotice();
    bool pressable(int p) const;
    Notice pickDemonstrationPair(SecondPick second);
    Notice runSecondPick(SecondPick second);
    void restoreFullBoard();
    void markTakeableTiles();
    void clearMarks();
    void highlightStep(int step);
    void startReplay();
    std::optional<std::string> replaySaved(const SavedGame& game);
    std::optional<std::string> retake(std::span<const Step> pairs);
    std::optional<std::string> checkRedoable(std::span<const Step> pairs) const;
    std::optional<std::string> checkLostMark(int pairsBefore);
    void setMenu(MenuItem item, bool enabled) { menuEnabled_[static_cast<int>(item)] = enabled; }

    // The deal and the board in play.
    Random random_;
    int gameNumber_ = 0;
    Deal deal_;
    Board board_;
    // The pairs removed so far, oldest first; undo pops the newest.
    std::array<Step, kPairs> removed_{};
    int removedPairs_ = 0;
    // Undo leaves the pairs it put back above removedPairs_ in removed_; redo
    // takes the lowest of them again.
    int redoable_ = 0;
    std::optional<int> selected_;
    std::array<bool, kTiles> marked_{};
    bool hintsShown_ = false;
    bool demonstrating_ = false;
    Step demonstrationPair_;
    // The stalemate notice was raised and its rest of the move not yet run.
    bool stalematePending_ = false;
    SecondPick pendingSecondPick_ = SecondPick::none;
    bool replaying_ = false;
    int replayedPairs_ = 0;
    Usage usage_;
    int deals_ = 0;
    // What the game knows of the board's future: an order that clears it when
    // `clearing_` holds one, and since when it cannot be cleared. The order
    // of the last board that could be cleared is kept for undo to return to.
    bool lossWarning_ = true;
    bool judging_ = true;
    std::optional<std::vector<Step>> clearing_;
    std::optional<int> lostAfter_;
    std::optional<std::vector<Step>> lastClearing_;
    // What the window shows.
    std::array<TileView, kTiles> views_{};
    std::optional<Peek> peek_;
    std::array<bool, kMenuItems> menuEnabled_{};
};

} // namespace kolvash
