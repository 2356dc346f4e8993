/*
 * Turns played games into totals and into the text of the records file, and reads that text back.
 * recordLine and gameOf are two sides of one line format, so a change to the fields or their order
 * must be made in both. Reading is all or nothing: the first thing wrong gives a message and no
 * games.
 */
#include "records.h"

#include "random.h"
#include "text_lines.h"

#include <algorithm>
#include <array>

namespace kolvash::keep {

Totals totalsOf(std::span<const PlayedGame> games) {
    Totals totals;
    int run = 0;
    for (const PlayedGame& game : games) {
        ++totals.played;
        // A loss sets the run back to 0, while longestRun keeps its peak: won, won, lost, won
        // gives 2.
        run = game.won ? run + 1 : 0;
        totals.longestRun = std::max(totals.longestRun, run);
        if (!game.won) continue;
        ++totals.won;
        if (game.usage.undos == 0 && !game.usage.hints) ++totals.wonUnaided;
    }
    return totals;
}

// For example, "game 12 1 5000 1 3 0 0" is game 12, won, when 5000, played, three undos, no hints,
// no demonstration.
std::string recordLine(const PlayedGame& g) {
    const Usage& u = g.usage;
    return "game " + std::to_string(g.gameNumber) + " " + (g.won ? "1 " : "0 ") +
           std::to_string(g.when) + " " + (u.played ? "1 " : "0 ") + std::to_string(u.undos) + " " +
           (u.hints ? "1 " : "0 ") + (u.demonstration ? "1" : "0") + "\n";
}

std::string recordsFileText(std::span<const PlayedGame> games) {
    std::string text = "kolvash records " + std::to_string(kRecordsFileVersion) + "\n";
    for (const PlayedGame& g : games) text += recordLine(g);
    // The closing line lets the reader notice a file that was cut off. With no games, the text is
    // just the header and this line.
    return text + "end\n";
}

namespace {

// Read without a container per line: a long record has a hundred thousand.
std::optional<PlayedGame> gameOf(std::string_view line) {
    constexpr std::string_view key = "game ";
    if (line.substr(0, key.size()) != key) return std::nullopt;
    line.remove_prefix(key.size());
    std::array<int64_t, 7> n{};
    for (size_t i = 0; i < n.size(); ++i) {
        const size_t space = line.find(' ');
        const bool last = i + 1 == n.size();
        // Every number but the last must be followed by a space and the last must not, so a line
        // with too few or too many fields is turned down.
        if ((space == std::string_view::npos) != last) return std::nullopt;
        const auto value = numberOf(line.substr(0, space));
        if (!value) return std::nullopt;
        n[i] = *value;
        line.remove_prefix(last ? line.size() : space + 1);
    }
    // The cap on n[4] lies below the largest 32-bit int, so a huge undo count is rejected before
    // the cast below.
    const bool flagsRight =
        n[1] <= 1 && n[3] <= 1 && n[5] <= 1 && n[6] <= 1 && n[4] <= 1'000'000'000;
    if (n[0] < 1 || n[0] > kLastGame || !flagsRight) return std::nullopt;
    return PlayedGame{static_cast<int>(n[0]), n[1] == 1, n[2],
                      Usage{n[3] == 1, static_cast<int>(n[4]), n[5] == 1, n[6] == 1}};
}

} // namespace

ReadRecords readRecordsFile(std::string_view text) {
    const Lines lines = splitLines(text);
    if (!lines.problem.empty()) return {std::nullopt, lines.problem};
    const std::string header = checkHeader(lines.lines[0], "records", kRecordsFileVersion);
    if (!header.empty()) return {std::nullopt, header};
    // A header alone is refused here, which also keeps the size - 2 below from wrapping around.
    if (lines.lines.size() < 2 || lines.lines.back() != "end")
        return {std::nullopt, "it is cut short"};
    std::vector<PlayedGame> games;
    games.reserve(lines.lines.size() - 2);
    for (size_t i = 1; i + 1 < lines.lines.size(); ++i) {
        const auto game = gameOf(lines.lines[i]);
        // Index 0 is the header, so index i is line i + 1 as a reader of the file counts them.
        if (!game) return {std::nullopt, "its line " + std::to_string(i + 1) + " is no game"};
        games.push_back(*game);
    }
    return {games, {}};
}

} // namespace kolvash::keep
