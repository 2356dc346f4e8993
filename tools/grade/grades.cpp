/*
 * Grades by rank, not by measure: sorts indices, then writes each rank's fifth back at its deal's
 * index.
 */
#include "grades.h"

#include <algorithm>
#include <cstddef>

namespace kolvash {

std::vector<int> gradesOf(const std::vector<double>& measured) {
    std::vector<int> order(measured.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return measured[a] > measured[b]; });
    std::vector<int> grade(measured.size());
    // Of 10000, r = 1999 gives 1 + 0 and r = 2000 gives 1 + 1.
    for (size_t r = 0; r < order.size(); ++r)
        grade[order[r]] = 1 + static_cast<int>(r * 5 / order.size());
    return grade;
}

} // namespace kolvash
