/*
 * Turns a saved game into a fixed run of keyed lines and reads such text back, giving either a
 * whole game or the text of a problem. Reading goes in stages that rely on the ones before: the
 * text is cut into lines, the header is checked, the body lines are matched to their keys and
 * turned into numbers, and only then are counts and ranges tested. Writer and reader share no
 * table of keys, so a change to the lines or their order must be made in both.
 */
#include "state_file.h"

#include "text_lines.h"

#include <span>

namespace kolvash::keep {

namespace {

// Larger numbers are no deal and no count of undos a player could reach; they
// stop at the reader, before they would overflow an int.
constexpr int64_t kMostCounted = 1'000'000'000;

std::string pairsText(std::string_view key, std::span<const Step> pairs) {
    std::string line(key);
    for (const Step& pair : pairs)
        line += ' ' + std::to_string(pair.first) + ' ' + std::to_string(pair.second);
    return line + '\n';
}

std::string flag(bool on) {
    return on ? "1" : "0";
}

// The numbers after a line's key; nothing when the key is another or a
// word is no number.
std::optional<std::vector<int64_t>> valuesOf(std::string_view line, std::string_view key) {
    // wordsOf gives at least one word even for an empty line, so words[0] exists. Two spaces in a
    // row give an empty word, which numberOf refuses.
    const auto words = wordsOf(line);
    if (words[0] != key) return std::nullopt;
    std::vector<int64_t> values;
    for (size_t i = 1; i < words.size(); ++i) {
        const auto n = numberOf(words[i]);
        if (!n) return std::nullopt;
        values.push_back(*n);
    }
    return values;
}

// A bare key leaves no values and gives an empty list, not a refusal. The values come from
// numberOf and are never negative, so only the upper bound is tested before they are narrowed to
// int16_t.
std::optional<std::vector<Step>> pairsOf(const std::vector<int64_t>& values) {
    if (values.size() % 2 != 0 || values.size() > 2 * kPairs) return std::nullopt;
    std::vector<Step> pairs;
    for (size_t i = 0; i < values.size(); i += 2) {
        if (values[i] >= kTiles || values[i + 1] >= kTiles) return std::nullopt;
        pairs.push_back({static_cast<int16_t>(values[i]), static_cast<int16_t>(values[i + 1])});
    }
    return pairs;
}

std::optional<bool> flagOf(const std::vector<int64_t>& values) {
    if (values.size() != 1 || values[0] > 1) return std::nullopt;
    return values[0] == 1;
}

// The lines after the header, in their order, into a game.
ReadGame readBody(std::span<const std::string_view> lines) {
    const char* keys[] = {"deal", "taken", "redo", "hints", "demonstration", "lost", "used", "end"};
    if (lines.size() < std::size(keys)) return {std::nullopt, "it is cut short"};
    if (lines.size() > std::size(keys)) return {std::nullopt, "it has lines after its end"};
    std::vector<std::vector<int64_t>> values;
    for (size_t i = 0; i < std::size(keys); ++i) {
        auto v = valuesOf(lines[i], keys[i]);
        if (!v)
            return {std::nullopt,
                    "its line " + std::to_string(i + 2) + " is not a " + keys[i] + " line"};
        values.push_back(std::move(*v));
    }
    SavedGame game;
    const auto taken = pairsOf(values[1]), redo = pairsOf(values[2]);
    const auto hints = flagOf(values[3]), demonstration = flagOf(values[4]);
    const auto& lost = values[5];
    const auto& used = values[6];
    // The ranges are tested on the 64-bit values, before the casts to int further down. The size
    // test comes first so that used[3] is not read from a shorter line.
    const bool usedRight =
        used.size() == 4 && used[0] <= 1 && used[1] <= kMostCounted && used[2] <= 1 && used[3] <= 1;
    if (values[0].size() != 1 || values[0][0] > kMostCounted || !taken || !redo || !hints ||
        !demonstration || !usedRight || lost.size() > 1 ||
        (lost.size() == 1 && lost[0] >= kPairs) || !values[7].empty())
        return {std::nullopt, "a line holds the wrong numbers"};
    game.gameNumber = static_cast<int>(values[0][0]);
    game.taken = *taken;
    game.redoable = *redo;
    game.hintsShown = *hints;
    game.demonstrating = *demonstration;
    // A bare lost line leaves lostAfter unset, which is not the same as 0, the first pair.
    if (!lost.empty()) game.lostAfter = static_cast<int>(lost[0]);
    game.usage = {used[0] == 1, static_cast<int>(used[1]), used[2] == 1, used[3] == 1};
    return {game, {}};
}

} // namespace

std::string gameFileText(const SavedGame& game) {
    const Usage& u = game.usage;
    return "kolvash game " + std::to_string(kGameFileVersion) + "\n" + "deal " +
           std::to_string(game.gameNumber) + "\n" + pairsText("taken", game.taken) +
           pairsText("redo", game.redoable) + "hints " + flag(game.hintsShown) + "\n" +
           "demonstration " + flag(game.demonstrating) + "\n" + "lost" +
           (game.lostAfter ? " " + std::to_string(*game.lostAfter) : std::string()) + "\n" +
           "used " + flag(u.played) + " " + std::to_string(u.undos) + " " + flag(u.hints) + " " +
           flag(u.demonstration) + "\n" + "end\n";
}

ReadGame readGameFile(std::string_view text) {
    const Lines lines = splitLines(text);
    if (!lines.problem.empty()) return {std::nullopt, lines.problem};
    const std::string header = checkHeader(lines.lines[0], "game", kGameFileVersion);
    if (!header.empty()) return {std::nullopt, header};
    return readBody(std::span(lines.lines).subspan(1));
}

} // namespace kolvash::keep
