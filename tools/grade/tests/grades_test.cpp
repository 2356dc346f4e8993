#include "grades.h"

#include <gtest/gtest.h>

#include <vector>

namespace kolvash {
namespace {

// The rule written out: of 10000 deals ranked from the likeliest to be
// cleared, ranks 1..2000 are grade 1, 2001..4000 grade 2, 4001..6000 grade 3,
// 6001..8000 grade 4 and 8001..10000 grade 5.
int gradeOfRank(int rank) {
    if (rank <= 2000) return 1;
    if (rank <= 4000) return 2;
    if (rank <= 6000) return 3;
    if (rank <= 8000) return 4;
    return 5;
}

// Measures that fall with the deal number: deal n has rank n.
TEST(Grades, FifthsOf2000FromTheLikeliest) {
    std::vector<double> measured(10000);
    for (int n = 1; n <= 10000; ++n) measured[n - 1] = 1.0 / n;
    const std::vector<int> grade = gradesOf(measured);
    for (int n = 1; n <= 10000; ++n) ASSERT_EQ(grade[n - 1], gradeOfRank(n)) << "deal " << n;
}

// Measures that rise with the deal number: deal n has rank 10001 - n. Each
// cut falls between two deals whose measures differ by one step.
TEST(Grades, TheCutsFallBetweenRanks2000And2001AndSoOn) {
    std::vector<double> measured(10000);
    for (int n = 1; n <= 10000; ++n) measured[n - 1] = n * 1e-6;
    const std::vector<int> grade = gradesOf(measured);
    for (int n = 1; n <= 10000; ++n)
        ASSERT_EQ(grade[n - 1], gradeOfRank(10001 - n)) << "deal " << n;
    EXPECT_EQ(grade[8000], 1); // deal 8001, rank 2000
    EXPECT_EQ(grade[7999], 2); // deal 8000, rank 2001
}

// Equal measures go by deal number: all equal, deal n has rank n.
TEST(Grades, EqualMeasuresGoByDealNumber) {
    const std::vector<int> grade = gradesOf(std::vector<double>(10000, 0.5));
    for (int n = 1; n <= 10000; ++n) ASSERT_EQ(grade[n - 1], gradeOfRank(n)) << "deal " << n;
}

} // namespace
} // namespace kolvash
