// How hard each numbered deal is.
//
// The measure is the chance that a player who takes, move after move, one of
// the free pairs at random (each alike likely) clears the deal. It is
// estimated once for every deal by kolvash-grade (tools/grade), which walks
// each deal keeping it clearable, the solver saying at every move which free
// pairs keep it so, and multiplies the shares of those pairs over the moves.
// The five grades split the 10000 deals by that chance into fifths: grade 1
// the 2000 likeliest to be cleared, grade 5 the 2000 least likely. The table
// is compiled in; docs/difficulty.tsv holds the same numbers.
#pragma once

namespace kolvash {

struct Difficulty {
    double measure = 0; // chance that random play clears the deal, 0..1
    int grade = 0;      // 1 (easiest) .. 5; 0 for a number outside 1..10000
};

// The difficulty of a game number 1..10000.
Difficulty difficultyOf(int gameNumber);

// The grade alone, 1..5, or 0 for a number outside 1..10000: what the window
// shows. Its table is kept apart from the measures, two grades a byte, so
// that a program that only shows grades carries 5 kB of them, not 160 kB.
int gradeOf(int gameNumber);

} // namespace kolvash
