// Whether the board can still be cleared, known after every removal in play.
//
// The solver is asked only when the game cannot tell by itself. A free pair
// of a clearing order can always be taken first (a free tile stays free while
// others are taken), so a removal that is a pair of the known order leaves
// the rest of that order, and undo puts its pair back at the order's front.
// A board that cannot be cleared stays so whatever is taken after.
#include "game.h"

#include "solver.h"

#include <algorithm>

namespace kolvash {

namespace {

bool samePair(Step a, Step b) {
    return (a.first == b.first && a.second == b.second) ||
           (a.first == b.second && a.second == b.first);
}

} // namespace

// With the warning off the solver is never asked; switched on again, the
// game learns the deal's state afresh.
void Game::setLossWarning(bool on) {
    const bool was = lossWarning_;
    lossWarning_ = on;
    if (!on) {
        clearing_.reset();
        lostAfter_.reset();
        lastClearing_.reset();
        question_.reset();
    }
    if (on && !was && !demonstrating_) relearn();
    setUndoMenu();
}

// The board after the first `pairs` pairs taken.
Board Game::boardAfter(int pairs) const {
    Board board = board_;
    board.present.fill(true);
    for (int i = 0; i < pairs; ++i)
        board.present[removed_[i].first] = board.present[removed_[i].second] = false;
    return board;
}

// Back from the board as it stands to the last one that can be cleared; the
// full board always can. A board left undecided is taken as clearable, so
// that the warning is never wrong about a board that can be cleared.
void Game::relearn() {
    knowFullBoard();
    judged_ = removedPairs_;
    for (int pairs = removedPairs_; pairs > 0; --pairs) {
        Solution solution = solve(boardAfter(pairs));
        if (solution.verdict == Verdict::unclearable) continue;
        std::optional<std::vector<Step>> order;
        if (solution.verdict == Verdict::clearable) order.emplace(std::move(solution.order));
        if (pairs == removedPairs_) {
            clearing_ = std::move(order);
        } else {
            lostAfter_ = pairs;
            lastClearing_ = std::move(order);
            clearing_.reset();
        }
        return;
    }
    if (removedPairs_ > 0) {
        lostAfter_ = 0;
        lastClearing_ = std::move(clearing_);
        clearing_.reset();
    }
}

// The deal's own order clears the full board: the pair placed last first.
void Game::knowFullBoard() {
    std::vector<Step> order(deal_.steps.rbegin(), deal_.steps.rend());
    clearing_ = std::move(order);
    lostAfter_.reset();
    lastClearing_.reset();
    judged_ = 0;
    question_.reset();
}

// Removals after the loss, in the demonstration or while a kept game is
// played again need no judging.
void Game::judgeRemoval() {
    if (demonstrating_ || lostAfter_ || !judging_ || !lossWarning_) {
        judged_ = removedPairs_;
        return;
    }
    judgeOnward();
}

// The removals not judged yet, oldest first, until one needs the solver and
// that is asked apart. The empty board is won and a board with tiles left
// and no pair to take is lost, without a search.
void Game::judgeOnward() {
    while (judged_ < removedPairs_ && !question_ && !lostAfter_) {
        const Step pair = removed_[judged_];
        if (clearing_) {
            const auto at = std::find_if(clearing_->begin(), clearing_->end(),
                                         [pair](Step s) { return samePair(s, pair); });
            if (at != clearing_->end()) {
                clearing_->erase(at);
                ++judged_;
                continue;
            }
        }
        const Board board = boardAfter(judged_ + 1);
        if (judged_ + 1 == kPairs)
            takeVerdict({Verdict::clearable, {}, 0});
        else if (!FreeTiles(board).anyPair())
            takeVerdict({Verdict::unclearable, {}, 0});
        else if (decidingApart_)
            question_ = Question{++questionsAsked_, board};
        else
            takeVerdict(solve(board));
    }
    if (lostAfter_) judged_ = removedPairs_;
}

// The verdict on the board after the next removal to judge.
void Game::takeVerdict(const Solution& solution) {
    if (solution.verdict == Verdict::unclearable) {
        lostAfter_ = judged_;
        lastClearing_ = std::move(clearing_);
        clearing_.reset();
        judged_ = removedPairs_;
        return;
    }
    // Undecided: no warning, and the next removal asks again.
    if (solution.verdict == Verdict::clearable)
        clearing_.emplace(solution.order);
    else
        clearing_.reset();
    ++judged_;
}

void Game::setDecidingApart(bool on) {
    decidingApart_ = on;
    if (on || !question_) return;
    question_.reset();
    judgeOnward();
    setUndoMenu();
}

void Game::answer(uint64_t id, const Solution& solution) {
    if (!question_ || question_->id != id) return;
    question_.reset();
    takeVerdict(solution);
    judgeOnward();
    setUndoMenu();
}

// A pair never judged is simply gone, and with it a question on the board it
// left. A judged one puts the board back as it was known.
void Game::judgeUndo(Step pair) {
    if (!lossWarning_) return;
    if (judged_ <= removedPairs_) {
        if (question_ && judged_ == removedPairs_) question_.reset();
        return;
    }
    judged_ = removedPairs_;
    if (lostAfter_ && removedPairs_ > *lostAfter_) return;
    if (lostAfter_) {
        lostAfter_.reset();
        clearing_ = std::move(lastClearing_);
        lastClearing_.reset();
        return;
    }
    if (clearing_) clearing_->insert(clearing_->begin(), pair);
}

void Game::backToClearable() {
    if (!commandAvailable(MenuItem::backToClearable)) return;
    while (lostAfter_ && removedPairs_ > *lostAfter_) takeBackOne();
}

} // namespace kolvash
