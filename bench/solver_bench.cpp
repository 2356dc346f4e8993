// The solver's decisions as play meets them: positions reached by seeded
// random play of free pairs from deals across 1..10000, each decided from
// scratch on one thread. Prints the time per decision (median, 99th
// percentile, maximum), the search nodes and how many stayed undecided.
// Run: build/bench/solver_bench [POSITIONS]
#include "deal.h"
#include "solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace kolvash {
namespace {

struct Measured {
    double micros = 0;
    uint64_t nodes = 0;
    Verdict verdict = Verdict::undecided;
    int tilesLeft = 0;
};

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

Measured decide(const Board& board, int tilesLeft) {
    const auto start = std::chrono::steady_clock::now();
    const Solution solution = solve(board);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::micro>(end - start).count(), solution.nodes,
            solution.verdict, tilesLeft};
}

// One game of random play from the full board, every position on the way
// decided, the stalemate or the empty board included.
void playOneDeal(int game, std::mt19937_64& random, std::vector<Measured>& out) {
    Board board;
    board.kind = dealGame(game).kinds;
    board.present.fill(true);
    for (int left = kTiles; left > 0; left -= 2) {
        out.push_back(decide(board, left));
        if (std::getenv("SLOW") && out.back().micros > 10000)
            std::printf("game %d left %d nodes %llu verdict %d us %.0f\n", game, left,
                        static_cast<unsigned long long>(out.back().nodes),
                        static_cast<int>(out.back().verdict), out.back().micros);
        const std::vector<Step> pairs = freePairs(board);
        if (pairs.empty()) return;
        const Step pair = pairs[random() % pairs.size()];
        board.present[pair.first] = board.present[pair.second] = false;
    }
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

void report(const std::vector<Measured>& all, int deals) {
    std::vector<double> times;
    std::vector<double> nodes;
    int clearable = 0, unclearable = 0, undecided = 0;
    for (const Measured& m : all) {
        times.push_back(m.micros);
        nodes.push_back(static_cast<double>(m.nodes));
        clearable += m.verdict == Verdict::clearable;
        unclearable += m.verdict == Verdict::unclearable;
        undecided += m.verdict == Verdict::undecided;
    }
    std::printf("positions %zu from %d deals: %d clearable, %d unclearable, %d undecided\n",
                all.size(), deals, clearable, unclearable, undecided);
    std::printf("time per decision (us): median %.1f, p99 %.1f, p99.9 %.1f, max %.1f\n",
                percentile(times, 0.5), percentile(times, 0.99), percentile(times, 0.999),
                percentile(times, 1.0));
    std::printf("nodes per decision: median %.0f, p99 %.0f, max %.0f\n", percentile(nodes, 0.5),
                percentile(nodes, 0.99), percentile(nodes, 1.0));
}

} // namespace
} // namespace kolvash

int main(int argc, char** argv) {
    const size_t wanted = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    std::mt19937_64 random(20261218);
    std::vector<kolvash::Measured> all;
    int deals = 0;
    // Deals spread over the whole range by a step prime to 10000.
    while (all.size() < wanted) {
        const int game = 1 + static_cast<int>((static_cast<long>(deals) * 7919) % 10000);
        kolvash::playOneDeal(game, random, all);
        ++deals;
    }
    kolvash::report(all, deals);
}
