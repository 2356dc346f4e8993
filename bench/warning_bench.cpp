// What the loss warning adds to a removal in play: the same random games
// played twice, the warning on and off, each removal (the second pick that
// takes a pair) timed. Random play leaves the known clearing order at nearly
// every move, so the solver is asked far more often than for a player who
// plays well: this is the worst case a player meets. Prints the time per
// removal with the warning on and off (median, 99th percentile, maximum) and
// the difference of each removal's pair of times.
// Run: build/bench/warning_bench [DEALS]
#include "game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace kolvash {
namespace {

std::vector<Step> freePairs(const Board& board) {
    std::vector<int> free;
    for (int p = 0; p < kTiles; ++p)
        if (board.present[p] && isFree(board, p)) free.push_back(p);
    std::vector<Step> pairs;
    for (size_t i = 0; i < free.size(); ++i)
        for (size_t j = i + 1; j < free.size(); ++j)
            if (board.kind[free[i]] == board.kind[free[j]])
                pairs.push_back({static_cast<int16_t>(free[i]), static_cast<int16_t>(free[j])});
    return pairs;
}

// One random game to its end; the time of each removal, in microseconds.
std::vector<double> play(int gameNumber, uint64_t seed, bool warning) {
    std::mt19937_64 random(seed);
    Game game;
    game.start();
    game.setLossWarning(warning);
    game.chooseGame(std::to_string(gameNumber));
    std::vector<double> times;
    while (game.remaining() > 0) {
        const std::vector<Step> pairs = freePairs(game.board());
        if (pairs.empty()) break;
        const Step pair = pairs[random() % pairs.size()];
        game.pick(pair.first);
        const auto start = std::chrono::steady_clock::now();
        const Notice notice = game.pick(pair.second);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (notice == Notice::stalemate) game.stalemateClosed();
    }
    return times;
}

void report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) { return times[static_cast<size_t>(q * (times.size() - 1))]; };
    const auto over = [&](double limit) {
        return std::count_if(times.begin(), times.end(), [limit](double t) { return t > limit; });
    };
    std::printf("%-22s median %8.1f  p99 %8.1f  p99.9 %8.1f  max %8.1f us;"
                " over 50 ms: %td, over 100 ms: %td\n",
                what, at(0.5), at(0.99), at(0.999), times.back(), over(50000), over(100000));
}

} // namespace
} // namespace kolvash

int main(int argc, char* argv[]) {
    using namespace kolvash;
    const int deals = argc > 1 ? std::atoi(argv[1]) : 300;
    std::vector<double> on, off, added;
    for (int i = 0; i < deals; ++i) {
        const int number = 1 + (i * 7919) % 10000;
        const std::vector<double> a = play(number, i, true), b = play(number, i, false);
        for (size_t k = 0; k < a.size(); ++k) added.push_back(a[k] - b[k]);
        on.insert(on.end(), a.begin(), a.end());
        off.insert(off.end(), b.begin(), b.end());
    }
    std::printf("%zu removals in %d random games\n", on.size(), deals);
    report("removal, warning on", on);
    report("removal, warning off", off);
    report("added by the warning", added);
}
