// kolvash-grade: works out how hard each numbered deal is, and writes the
// table the game's library compiles in.
//
//   kolvash-grade table TSV INC [THREADS]   all 10000 deals: the docs table
//                                           and the compiled-in table
//   kolvash-grade check FIRST STEP COUNT GAMES
//                                           the measure beside how often
//                                           plain random play clears a deal
//
// The measure is the chance that a player who takes, move after move, one
// of the free pairs at random (each alike) clears the deal. It is estimated
// by walks that keep the deal clearable: at every move the solver says which
// free pairs keep it so, the walk takes one of those at random, and the
// chance is the product, over the moves, of the share of free pairs that
// keep it clearable. Each walk gives an unbiased estimate of the chance;
// kWalks walks are averaged. Seeds come from the deal number, so the table
// is the same on every run.
#include "deal.h"
#include "grades.h"
#include "random.h"
#include "solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace kolvash {
namespace {

constexpr int kWalks = 1;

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

Board fullBoard(int game) {
    Board board;
    board.kind = dealGame(game).kinds;
    board.present.fill(true);
    return board;
}

bool takenAtOnce(const Board& board, Step pair) {
    int present = 0, free = 0;
    for (int p = 0; p < kTiles; ++p)
        if (board.present[p] && board.kind[p] == board.kind[pair.first]) {
            ++present;
            free += isFree(board, p);
        }
    return free == present;
}

Solution decided(const Board& board, int game) {
    Solution solution = solve(board);
    if (solution.verdict == Verdict::undecided) {
        std::fprintf(stderr, "kolvash-grade: deal %d: a position stayed undecided\n", game);
        std::exit(1);
    }
    return solution;
}

bool samePair(Step a, Step b) {
    return (a.first == b.first && a.second == b.second) ||
           (a.first == b.second && a.second == b.first);
}

// A free pair that a clearing order of the board takes leaves a board that
// order, less the pair, still clears: every other pair of it is free at its
// turn on a board with fewer tiles. So the walk asks the solver only of the
// pairs that no clearing order it already holds takes; each answer that the
// board after a pair can be cleared, the pair put before it, is one more.
std::vector<Step> without(const std::vector<Step>& order, Step pair) {
    std::vector<Step> rest;
    for (const Step& step : order)
        if (!samePair(step, pair)) rest.push_back(step);
    return rest;
}

// A clearing order of the board after `pair`, from one of the board's that
// takes it; empty when none does.
std::vector<Step> afterKnown(const std::vector<std::vector<Step>>& clearing, Step pair) {
    for (const std::vector<Step>& order : clearing)
        if (std::any_of(order.begin(), order.end(),
                        [&](Step step) { return samePair(step, pair); }))
            return without(order, pair);
    return {};
}

// One walk that keeps the deal clearable; the product of the shares.
double walk(int game, std::mt19937_64& random) {
    Board board = fullBoard(game);
    std::vector<Step> known = decided(board, game).order;
    double chance = 1;
    for (std::vector<Step> pairs = freePairs(board); !pairs.empty(); pairs = freePairs(board)) {
        // The solver mends this order for the boards after each pair.
        knowClearing(board, known);
        std::vector<std::vector<Step>> clearing{known};
        std::vector<Step> keeping;
        std::vector<std::vector<Step>> orders;
        const int left =
            static_cast<int>(std::count(board.present.begin(), board.present.end(), true));
        for (const Step& pair : pairs) {
            std::vector<Step> after = afterKnown(clearing, pair);
            if (!after.empty() || takenAtOnce(board, pair)) {
                // Both tiles of a kind left, or all four free: it keeps a
                // board that can be cleared so.
                keeping.push_back(pair);
                orders.push_back(std::move(after));
                continue;
            }
            Board next = board;
            next.present[pair.first] = next.present[pair.second] = false;
            Solution solution = decided(next, game);
            if (solution.verdict != Verdict::clearable) continue;
            keeping.push_back(pair);
            orders.push_back(solution.order);
            solution.order.insert(solution.order.begin(), pair);
            clearing.push_back(std::move(solution.order));
        }
        if (keeping.empty()) {
            std::fprintf(stderr, "kolvash-grade: deal %d: lost its way\n", game);
            std::exit(1);
        }
        chance *= static_cast<double>(keeping.size()) / static_cast<double>(pairs.size());
        const size_t chosen = random() % keeping.size();
        const Step pair = keeping[chosen];
        board.present[pair.first] = board.present[pair.second] = false;
        known = orders[chosen];
        if (known.empty() && left > 2) known = decided(board, game).order;
    }
    return chance;
}

double measure(int game) {
    std::mt19937_64 random(static_cast<uint64_t>(game));
    double sum = 0;
    for (int w = 0; w < kWalks; ++w) sum += walk(game, random);
    return sum / kWalks;
}

// How often plain random play clears the deal, in `games` seeded games.
double randomClearRate(int game, int games) {
    std::mt19937_64 random(static_cast<uint64_t>(game) + 1000003);
    int cleared = 0;
    for (int g = 0; g < games; ++g) {
        Board board = fullBoard(game);
        int left = kTiles;
        for (std::vector<Step> pairs = freePairs(board); !pairs.empty(); pairs = freePairs(board)) {
            const Step pair = pairs[random() % pairs.size()];
            board.present[pair.first] = board.present[pair.second] = false;
            left -= 2;
        }
        cleared += left == 0;
    }
    return static_cast<double>(cleared) / games;
}

std::vector<double> ranks(const std::vector<double>& values) {
    std::vector<int> order(values.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return values[a] < values[b]; });
    std::vector<double> rank(values.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
        for (size_t k = i; k <= j; ++k) rank[order[k]] = (static_cast<double>(i + j)) / 2;
        i = j + 1;
    }
    return rank;
}

double correlation(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) mx += x[i] / n, my += y[i] / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    return sxy / std::sqrt(sxx * syy);
}

// All 10000 deals on `threads` threads; deal i's measure at index i - 1.
std::vector<double> measureAll(int threads) {
    std::vector<double> measured(kLastGame);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int game = 1 + t; game <= kLastGame; game += threads)
                measured[game - 1] = kolvash::measure(game);
        });
    for (std::thread& worker : workers) worker.join();
    return measured;
}

int writeTables(const char* tsvPath, const char* incPath, int threads) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<double> measured = measureAll(threads);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::vector<int> grade = gradesOf(measured);
    FILE* tsv = std::fopen(tsvPath, "w");
    FILE* inc = std::fopen(incPath, "w");
    if (tsv == nullptr || inc == nullptr) return 1;
    std::fprintf(tsv, "deal\tmeasure\tgrade\n");
    std::fprintf(inc, "// Written by kolvash-grade; do not edit. Deal, measure, grade.\n");
    for (int game = 1; game <= kLastGame; ++game) {
        std::fprintf(tsv, "%d\t%.6g\t%d\n", game, measured[game - 1], grade[game - 1]);
        std::fprintf(inc, "{%.6g, %d},\n", measured[game - 1], grade[game - 1]);
    }
    std::fclose(tsv);
    std::fclose(inc);
    std::fprintf(stderr, "kolvash-grade: 10000 deals in %.0f s on %d threads\n", seconds, threads);
    return 0;
}

} // namespace
} // namespace kolvash

int main(int argc, char** argv) {
    using namespace kolvash;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 3 && args[0] == "table")
        return writeTables(argv[2], argv[3], args.size() > 3 ? std::stoi(args[3]) : 1);
    if (args.size() >= 5 && args[0] == "check") {
        const int first = std::stoi(args[1]), step = std::stoi(args[2]), count = std::stoi(args[3]);
        const int games = std::stoi(args[4]);
        std::vector<double> measured, rate;
        for (int i = 0; i < count; ++i) {
            const int game = first + i * step;
            measured.push_back(measure(game));
            rate.push_back(randomClearRate(game, games));
            std::printf("%d\t%.6g\t%.6g\n", game, measured.back(), rate.back());
        }
        std::printf("pearson %.3f spearman %.3f\n", correlation(measured, rate),
                    correlation(ranks(measured), ranks(rate)));
        return 0;
    }
    std::fprintf(stderr,
                 "usage: kolvash-grade table TSV INC [THREADS] | check FIRST STEP COUNT GAMES\n");
    return 2;
}
