#include "difficulty.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

namespace kolvash {
namespace {

// The compiled-in table is the one published in docs/, row for row, and the
// packed grades the window shows are its grades.
TEST(Difficulty, MatchesThePublishedTable) {
    std::ifstream tsv(KOLVASH_DOCS_DIR "/difficulty.tsv");
    ASSERT_TRUE(tsv) << "docs/difficulty.tsv missing";
    std::string line;
    std::getline(tsv, line);
    EXPECT_EQ(line, "deal\tmeasure\tgrade");
    int rows = 0;
    while (std::getline(tsv, line)) {
        std::istringstream fields(line);
        int deal = 0, grade = 0;
        double measure = 0;
        ASSERT_TRUE(fields >> deal >> measure >> grade) << line;
        ++rows;
        ASSERT_EQ(deal, rows);
        const Difficulty d = difficultyOf(deal);
        EXPECT_EQ(d.grade, grade) << "deal " << deal;
        EXPECT_DOUBLE_EQ(d.measure, measure) << "deal " << deal;
        EXPECT_EQ(gradeOf(deal), grade) << "deal " << deal;
    }
    EXPECT_EQ(rows, 10000);
}

// Five fifths of 2000 deals, grade 1 the likeliest to be cleared: every
// chance in a grade is at least every chance in the grades after it.
TEST(Difficulty, FiveEqualGradesInOrderOfTheChance) {
    std::array<int, 6> count{};
    std::array<double, 6> lowest{1, 1, 1, 1, 1, 1}, highest{};
    for (int deal = 1; deal <= 10000; ++deal) {
        const Difficulty d = difficultyOf(deal);
        ASSERT_GE(d.grade, 1);
        ASSERT_LE(d.grade, 5);
        ASSERT_GT(d.measure, 0) << "every deal can be cleared, so some random play clears it";
        ASSERT_LE(d.measure, 1);
        ++count[d.grade];
        lowest[d.grade] = std::min(lowest[d.grade], d.measure);
        highest[d.grade] = std::max(highest[d.grade], d.measure);
    }
    for (int grade = 1; grade <= 5; ++grade) EXPECT_EQ(count[grade], 2000);
    for (int grade = 1; grade < 5; ++grade) EXPECT_GE(lowest[grade], highest[grade + 1]);
}

TEST(Difficulty, NumbersOutsideTheRangeHaveNone) {
    for (const int game : {0, -1, 10001}) {
        EXPECT_EQ(difficultyOf(game).grade, 0);
        EXPECT_EQ(difficultyOf(game).measure, 0);
        EXPECT_EQ(gradeOf(game), 0);
    }
}

} // namespace
} // namespace kolvash
