// How kolvash-grade cuts the deals into grades by their measure.
#pragma once

#include <vector>

namespace kolvash {

// Five grades of equal size, 1 for the likeliest to be cleared: the deals
// ranked by measure, highest first, equal measures by deal number; the first
// fifth of the ranks grade 1, the next grade 2, and so on. Deal i's measure
// at index i - 1, its grade at the same index of the answer.
std::vector<int> gradesOf(const std::vector<double>& measured);

} // namespace kolvash
