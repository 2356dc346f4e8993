/*
 * Looks up a deal's measure and grade in a constant table whose grade counts are checked during
 * compilation.
 */
#include "difficulty.h"

#include "random.h"

#include <array>

namespace kolvash {
namespace {

constexpr std::array<Difficulty, kLastGame> kTable{{
#include "difficulty_table.inc"
}};

constexpr int countGrade(int grade) {
    int n = 0;
    for (const Difficulty& d : kTable) n += d.grade == grade;
    return n;
}
// A table with uneven fifths stops the build here.
static_assert(countGrade(1) == 2000 && countGrade(2) == 2000 && countGrade(3) == 2000 &&
              countGrade(4) == 2000 && countGrade(5) == 2000);

} // namespace

Difficulty difficultyOf(int gameNumber) {
    if (gameNumber < 1 || gameNumber > kLastGame) return {};
    // Rows follow game numbers: game 1 reads row 0.
    return kTable[gameNumber - 1];
}

} // namespace kolvash
