// The grades packed two to a byte, made when the game is compiled from the
// same table as the measures. Kept in a file of its own so that the window,
// which needs only the grade, links none of the measures.
#include "difficulty.h"

#include "random.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kolvash {
namespace {

constexpr std::array<Difficulty, kLastGame> kRows{{
#include "difficulty_table.inc"
}};

// Game n's grade is in byte (n - 1) / 2: the low half for odd n, the high
// half for even n.
constexpr std::array<uint8_t, (kLastGame + 1) / 2> packedGrades() {
    std::array<uint8_t, (kLastGame + 1) / 2> packed{};
    for (int i = 0; i < kLastGame; ++i)
        packed[static_cast<std::size_t>(i / 2)] |=
            static_cast<uint8_t>(kRows[static_cast<std::size_t>(i)].grade << (i % 2 * 4));
    return packed;
}

constexpr std::array<uint8_t, (kLastGame + 1) / 2> kGrades = packedGrades();

} // namespace

int gradeOf(int gameNumber) {
    if (gameNumber < 1 || gameNumber > kLastGame) return 0;
    const int i = gameNumber - 1;
    return kGrades[static_cast<std::size_t>(i / 2)] >> (i % 2 * 4) & 0x0F;
}

} // namespace kolvash
