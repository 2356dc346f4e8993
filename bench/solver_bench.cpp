// The solver's decisions as play meets them: positions reached by seeded
// random play of free pairs from deals across 1..10000 (see
// solver_bench_positions.h), decided one after another on one thread, as
// play asks them, so that what the solver proved of a deal carries to the
// next position of that deal; with --cold each is decided from scratch.
// Prints the time per decision (median, 99th percentile, 99.9th, maximum),
// the search nodes, how many stayed undecided, the dearest position and a
// digest of every verdict in order, so that a faster solver can show it
// still says the same of every position, and what the first decision in the
// process costs. With a file named, writes one line per position there:
// index, deal, tiles left, verdict (0 clearable, 1 unclearable,
// 2 undecided), microseconds, nodes. With --only and a list of indexes
// (comma-separated), decides just those positions, each after the position
// before it in its deal, untimed, as play would have asked it: a quick way to
// compare solvers on the dear ones.
// Run: build/bench/solver_bench [--cold] [POSITIONS [FILE]]
//      build/bench/solver_bench --only INDEXES
#include "solver_bench_positions.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace kolvash {
namespace {

struct Measured {
    double micros = 0;
    uint64_t nodes = 0;
    Verdict verdict = Verdict::undecided;
};

Measured decide(const Board& board) {
    const auto start = std::chrono::steady_clock::now();
    const Solution solution = solve(board);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::micro>(end - start).count(), solution.nodes,
            solution.verdict};
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

int dealsIn(const std::vector<bench::PlayedPosition>& positions) {
    int deals = 0;
    for (size_t i = 0; i < positions.size(); ++i)
        deals += i == 0 || positions[i].game != positions[i - 1].game;
    return deals;
}

void report(const std::vector<bench::PlayedPosition>& positions, const std::vector<Measured>& all) {
    std::vector<double> times, nodes;
    int clearable = 0, unclearable = 0, undecided = 0;
    bench::VerdictDigest digest;
    size_t dearest = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const Measured& m = all[i];
        times.push_back(m.micros);
        nodes.push_back(static_cast<double>(m.nodes));
        clearable += m.verdict == Verdict::clearable;
        unclearable += m.verdict == Verdict::unclearable;
        undecided += m.verdict == Verdict::undecided;
        digest.add(static_cast<uint32_t>(i), m.verdict);
        if (m.micros > all[dearest].micros) dearest = i;
    }
    std::printf("positions %zu from %d deals: %d clearable, %d unclearable, %d undecided\n",
                all.size(), dealsIn(positions), clearable, unclearable, undecided);
    double total = 0;
    for (const double t : times) total += t;
    std::printf("time per decision (us): mean %.1f, median %.1f, p99 %.1f, p99.9 %.1f, max %.1f\n",
                total / static_cast<double>(times.size()), percentile(times, 0.5),
                percentile(times, 0.99), percentile(times, 0.999), percentile(times, 1.0));
    double totalNodes = 0;
    for (const double n : nodes) totalNodes += n;
    std::printf("nodes per decision: mean %.1f, median %.0f, p99 %.0f, p99.9 %.0f, max %.0f\n",
                totalNodes / static_cast<double>(nodes.size()), percentile(nodes, 0.5),
                percentile(nodes, 0.99), percentile(nodes, 0.999), percentile(nodes, 1.0));
    std::printf("dearest: position %zu, deal %d, %d tiles left, %" PRIu64 " nodes\n", dearest,
                positions[dearest].game, positions[dearest].tilesLeft, all[dearest].nodes);
    std::printf("verdict digest %016" PRIx64 "\n", digest.value());
}

void writeLines(const char* path, const std::vector<bench::PlayedPosition>& positions,
                const std::vector<Measured>& all) {
    FILE* out = std::fopen(path, "w");
    if (out == nullptr) return;
    for (size_t i = 0; i < all.size(); ++i)
        std::fprintf(out, "%zu\t%d\t%d\t%d\t%.1f\t%" PRIu64 "\n", i, positions[i].game,
                     positions[i].tilesLeft, static_cast<int>(all[i].verdict), all[i].micros,
                     all[i].nodes);
    std::fclose(out);
}

// The first decision in a process against the next, on a board of two tiles:
// whatever the solver sets up once shows here.
void reportFirstDecision() {
    Board two;
    two.present[0] = two.present[3] = true;
    two.kind[0] = two.kind[3] = 1;
    const double first = decide(two).micros;
    const double next = decide(two).micros;
    std::printf("a two-tile board (us): first decision %.1f, the next %.1f\n", first, next);
}

// A board of two tiles of a kind no deal has anywhere else: deciding it
// makes the solver forget what it proved of the deal before.
void forget() {
    Board two;
    two.present[0] = two.present[3] = true;
    two.kind[0] = two.kind[3] = 2;
    solve(two);
}

std::vector<size_t> indexesIn(std::string_view list) {
    std::vector<size_t> indexes;
    for (size_t at = 0; at < list.size();) {
        const size_t comma = std::min(list.find(',', at), list.size());
        indexes.push_back(
            std::strtoul(std::string(list.substr(at, comma - at)).c_str(), nullptr, 10));
        at = comma + 1;
    }
    return indexes;
}

// The positions named, each decided after the one before it in its deal.
void decideOnly(std::string_view list) {
    const std::vector<size_t> indexes = indexesIn(list);
    if (indexes.empty()) return;
    const std::vector<bench::PlayedPosition> all =
        bench::playedPositions(*std::max_element(indexes.begin(), indexes.end()) + 1);
    std::vector<bench::PlayedPosition> positions;
    std::vector<Measured> measured;
    for (const size_t i : indexes) {
        forget();
        if (i > 0 && all[i - 1].game == all[i].game) solve(all[i - 1].board);
        positions.push_back(all[i]);
        measured.push_back(decide(all[i].board));
    }
    report(positions, measured);
}

} // namespace
} // namespace kolvash

int main(int argc, char** argv) {
    using namespace kolvash;
    std::vector<const char*> args(argv + 1, argv + argc);
    const bool cold = !args.empty() && std::string_view(args[0]) == "--cold";
    if (cold) args.erase(args.begin());
    if (args.size() == 2 && std::string_view(args[0]) == "--only") {
        decideOnly(args[1]);
        return 0;
    }
    const size_t wanted = !args.empty() ? std::strtoul(args[0], nullptr, 10) : 100000;
    reportFirstDecision();
    const std::vector<bench::PlayedPosition> positions = bench::playedPositions(wanted);
    std::vector<Measured> all;
    all.reserve(positions.size());
    for (const bench::PlayedPosition& at : positions) {
        if (cold) kolvash::forget();
        all.push_back(decide(at.board));
    }
    report(positions, all);
    if (args.size() > 1) writeLines(args[1], positions, all);
}
