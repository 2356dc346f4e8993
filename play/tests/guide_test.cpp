// The guide to a pair that keeps the deal clearable: followed pair after
// pair from the full board it clears the deal; on a board that cannot be
// cleared it goes nowhere.
#include "fixture.h"
#include "guide.h"

#include <gtest/gtest.h>

namespace kolvash {
namespace {

// Takes the pair the guide shows, first with nothing selected, then from the
// tile picked; each must be free and of one kind, as the rules take pairs.
void followPair(Board& board) {
    const Guide first = clearingGuide(board, kNoTile);
    ASSERT_EQ(first.verdict, Verdict::clearable);
    ASSERT_NE(first.tile, kNoTile);
    const Guide second = clearingGuide(board, first.tile);
    ASSERT_EQ(second.verdict, Verdict::clearable);
    ASSERT_NE(second.tile, kNoTile);
    ASSERT_NE(second.tile, first.tile);
    ASSERT_TRUE(board.present[first.tile] && isFree(board, first.tile));
    ASSERT_TRUE(board.present[second.tile] && isFree(board, second.tile));
    ASSERT_EQ(board.kind[first.tile], board.kind[second.tile]);
    board.present[first.tile] = board.present[second.tile] = false;
}

TEST(Guide, FollowedPairAfterPairItClearsTheDeal) {
    for (int game : {1, 2, 4112}) {
        SCOPED_TRACE(game);
        Board board = testing::dealt(game).board();
        for (int pair = 0; pair < kPairs; ++pair) {
            followPair(board);
            if (::testing::Test::HasFatalFailure()) return;
        }
        for (bool present : board.present) EXPECT_FALSE(present);
    }
}

// Position 48 rests on 0: the two tiles of one kind left can never pair.
TEST(Guide, GoesNowhereOnABoardThatCannotBeCleared) {
    Board board;
    board.kind.fill(2);
    board.kind[0] = board.kind[48] = 1;
    board.present[0] = board.present[48] = true;
    for (int selected : {int{kNoTile}, 48}) {
        const Guide guide = clearingGuide(board, selected);
        EXPECT_EQ(guide.verdict, Verdict::unclearable);
        EXPECT_EQ(guide.tile, kNoTile);
    }
}

} // namespace
} // namespace kolvash
