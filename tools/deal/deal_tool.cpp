/*
 * Turns the words of a command line into a request, and turns deals and positions into single
 * lines of JSON. parseDealArgs settles help, version and unknown options first, then passes the
 * remaining words to parsePositionArgs or parseRange; both report failure through the error text
 * and set the range only after their checks have passed. dealJson writes out a finished deal,
 * while answerPosition replays the given pairs on a fresh deal and has solve judge what is left.
 * Nothing is printed here: results and errors go back as strings.
 */
#include "deal_tool.h"

#include "difficulty.h"
#include "printable.h"
#include "solver.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace kolvash {
namespace {

const std::string kUsage = "usage: kolvash-deal FIRST [LAST], game numbers 1..10000";
const std::string kPositionUsage =
    "usage: kolvash-deal --position GAME [A,B ...], positions 0..135";

std::optional<int> parseGame(std::string_view text, std::string& error) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number too big for int is still let through here, because from_chars has consumed all its
    // digits: 99999999999 gets the range message below, while 12x or an empty text is called no
    // game number.
    if (text.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        error = "'" + printable(text) + "' is not a game number; " + kUsage;
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range || value < 1 || value > kLastGame) {
        error = "game number " + printable(text) + " is outside 1..10000; " + kUsage;
        return std::nullopt;
    }
    return value;
}

// The value must fit in eight characters, sign included: -9999999 to 99999999. to_chars writes no
// terminating zero, hence the append by pointer range.
void appendNumber(std::string& out, int value) {
    char digits[8];
    const auto [ptr, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, ptr);
}

// The key brings its own comma, quotes and colon, as in ,"tiles": so that lists can follow one
// another directly.
template <typename Array>
void appendList(std::string& out, const char* key, const Array& values) {
    out += key;
    out += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i != 0) out += ',';
        appendNumber(out, values[i]);
    }
    out += ']';
}

bool given(const std::vector<std::string_view>& args, std::string_view option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

// Finds the words to reject as unknown options. A dash before a digit passes, so -5 reaches
// parseGame and is reported as out of range. --help and --version would match here, which is why
// parseDealArgs must handle them earlier.
bool isOption(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-' && (arg[1] < '0' || arg[1] > '9') && arg != "--grade" &&
           arg != "--position";
}

// Negative numbers are returned as they are, so that parsePair can call them off the board; a
// number too big for int gives nothing and makes the pair malformed.
std::optional<int> parsePosition(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ptr != end || ec != std::errc()) return std::nullopt;
    return value;
}

// A,B: two positions of the board.
std::optional<Step> parsePair(std::string_view text, std::string& error) {
    // The split is at the first comma, so 3,4,5 leaves "4,5" as the second part, which
    // parsePosition refuses.
    const size_t comma = text.find(',');
    const auto a =
        comma == std::string_view::npos ? std::nullopt : parsePosition(text.substr(0, comma));
    const auto b =
        comma == std::string_view::npos ? std::nullopt : parsePosition(text.substr(comma + 1));
    if (!a || !b) {
        error = '\'' + printable(text);
        error += "' is not a pair of positions A,B; " + kPositionUsage;
        return std::nullopt;
    }
    // This must come before the narrowing to int16_t, and answerPosition later indexes the board
    // with these values without a range check. A pair such as 3,3 passes here and is turned down
    // by refusal.
    for (const int p : {*a, *b})
        if (p < 0 || p >= kTiles) {
            error = "position " + std::to_string(p);
            error += " in '" + printable(text) + "' is off the board; " + kPositionUsage;
            return std::nullopt;
        }
    return Step{static_cast<int16_t>(*a), static_cast<int16_t>(*b)};
}

// --position GAME [A,B ...], the option itself already taken out.
ParsedArgs parsePositionArgs(const std::vector<std::string_view>& args) {
    ParsedArgs parsed;
    parsed.request = DealRequest::position;
    if (args.empty()) {
        parsed.error = "missing game number; " + kPositionUsage;
        return parsed;
    }
    const auto game = parseGame(args[0], parsed.error);
    if (!game) return parsed;
    for (size_t i = 1; i < args.size(); ++i) {
        const auto pair = parsePair(args[i], parsed.error);
        if (!pair) return parsed;
        parsed.taken.push_back(*pair);
    }
    // On the early returns above, taken may already hold the pairs read before the bad one, so the
    // error has to be looked at first.
    parsed.range = GameRange{*game, *game};
    return parsed;
}

// Drops every occurrence, so an option given twice does no harm.
std::vector<std::string_view> without(const std::vector<std::string_view>& args,
                                      std::string_view option) {
    std::vector<std::string_view> rest;
    for (const std::string_view arg : args)
        if (arg != option) rest.push_back(arg);
    return rest;
}

} // namespace

ParsedArgs parseRange(const std::vector<std::string_view>& args, ParsedArgs parsed);

ParsedArgs parseDealArgs(const std::vector<std::string_view>& args) {
    ParsedArgs parsed;
    // These win over everything else on the line, even wrong arguments, and help wins over
    // version.
    if (given(args, "--help") || given(args, "--version")) {
        parsed.request = given(args, "--help") ? DealRequest::help : DealRequest::version;
        return parsed;
    }
    const auto option = std::find_if(args.begin(), args.end(), isOption);
    if (option != args.end()) {
        parsed.error = "unknown option '" + printable(*option) + "'; " + kUsage;
        return parsed;
    }
    if (given(args, "--position")) {
        if (given(args, "--grade")) {
            parsed.error = "--grade and --position do not go together; " + kUsage;
            return parsed;
        }
        return parsePositionArgs(without(args, "--position"));
    }
    parsed.grades = given(args, "--grade");
    return parseRange(without(args, "--grade"), parsed);
}

ParsedArgs parseRange(const std::vector<std::string_view>& args, ParsedArgs parsed) {
    if (args.empty() || args.size() > 2) {
        parsed.error = (args.empty() ? "missing game number; " : "too many arguments; ") + kUsage;
        return parsed;
    }
    const auto first = parseGame(args[0], parsed.error);
    if (!first) return parsed;
    // Without LAST the range is the single game FIRST; 7 gives 7..7.
    const auto last = args.size() == 2 ? parseGame(args[1], parsed.error) : first;
    if (!last) return parsed;
    if (*first > *last) {
        parsed.error = "FIRST is greater than LAST; " + kUsage;
        return parsed;
    }
    parsed.range = GameRange{*first, *last};
    return parsed;
}

std::string dealHelp() {
    return "usage: kolvash-deal FIRST [LAST]\n"
           "       kolvash-deal --position GAME [A,B ...]\n"
           "Prints the deal of each game number from FIRST to LAST (1..10000; LAST\n"
           "defaults to FIRST) as one line of JSON: the kind of tile at each board\n"
           "position, the order the pairs were placed in and a way to clear the board.\n"
           "See kolvash-deal(6).\n"
           "\n"
           "  --grade    add each deal's grade, 1 (easiest) to 5, and its measure: the\n"
           "             chance that a player taking free pairs at random clears it\n"
           "  --position take the pairs A,B (board positions 0..135) from deal GAME in\n"
           "             the order given, and print whether the deal can still be\n"
           "             cleared and one order of pairs that clears it\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n";
}

void appendOrder(std::string& out, const std::vector<Step>& order) {
    out += '[';
    for (size_t i = 0; i < order.size(); ++i) {
        if (i != 0) out += ',';
        out += '[';
        appendNumber(out, order[i].first);
        out += ',';
        appendNumber(out, order[i].second);
        out += ']';
    }
    out += ']';
}

// The grade is worked out from gameNo, not from the deal passed in, so the two must belong to the
// same game.
std::string dealJson(int gameNo, const Deal& deal, bool grades) {
    std::string out;
    out.reserve(1024);
    out += "{\"game\":";
    appendNumber(out, gameNo);
    out += ",\"attempts\":";
    appendNumber(out, deal.attempts);
    appendList(out, ",\"tiles\":", deal.kinds);
    appendList(out, ",\"pairOrder\":", deal.pairOrder);
    out += ",\"solution\":[";
    for (int i = 0; i < kPairs; ++i) {
        if (i != 0) out += ',';
        out += '[';
        appendNumber(out, deal.steps[i].first);
        out += ',';
        appendNumber(out, deal.steps[i].second);
        out += ']';
    }
    out += ']';
    if (grades) {
        const Difficulty difficulty = difficultyOf(gameNo);
        out += ",\"grade\":";
        appendNumber(out, difficulty.grade);
        char measure[32];
        std::snprintf(measure, sizeof measure, "%.6g", difficulty.measure);
        out += ",\"measure\":";
        out += measure;
    }
    out += '}';
    return out;
}

// Why the pair cannot be taken from the board at its turn, or nothing.
std::string refusal(const Board& board, Step pair) {
    // Presence is checked before kind and freedom, so a tile named again in a later pair is
    // reported as taken.
    for (const int p : {pair.first, pair.second}) {
        if (!board.present[p]) return "tile " + std::to_string(p) + " is already taken";
    }
    // One free tile paired with itself would pass the remaining checks, yet remove one tile where
    // the count of tiles left subtracts two.
    if (pair.first == pair.second) return "the same tile twice";
    if (board.kind[pair.first] != board.kind[pair.second])
        return "tiles of different kinds (" + std::to_string(board.kind[pair.first]) + " and " +
               std::to_string(board.kind[pair.second]) + ")";
    for (const int p : {pair.first, pair.second})
        if (!isFree(board, p)) return "tile " + std::to_string(p) + " is not free";
    return "";
}

// Fills either the JSON or the error, leaving the other empty. Positions must already lie on the
// board, as parsePair ensures.
PositionAnswer answerPosition(int gameNo, const std::vector<Step>& taken) {
    Board board;
    board.kind = dealGame(gameNo).kinds;
    board.present.fill(true);
    for (size_t i = 0; i < taken.size(); ++i) {
        const std::string why = refusal(board, taken[i]);
        if (!why.empty())
            return {"", "pair " + std::to_string(i + 1) + " (" + std::to_string(taken[i].first) +
                            "," + std::to_string(taken[i].second) + "): " + why};
        // Removed before the next pair is judged, since taking these two may free others; the
        // order of the pairs therefore matters.
        board.present[taken[i].first] = board.present[taken[i].second] = false;
    }
    const Solution solution = solve(board);
    // Indexed by the verdict's numeric value, so the words must stay in the order of its
    // enumerators.
    static constexpr const char* kVerdicts[] = {"clearable", "unclearable", "undecided"};
    std::string out = "{\"game\":";
    appendNumber(out, gameNo);
    out += ",\"tilesLeft\":";
    // Holds because refusal let through only pairs of two different tiles still present: with 136
    // tiles, three pairs leave 130.
    appendNumber(out, kTiles - 2 * static_cast<int>(taken.size()));
    out += ",\"verdict\":\"";
    out += kVerdicts[static_cast<int>(solution.verdict)];
    out += "\",\"order\":";
    appendOrder(out, solution.order);
    out += '}';
    return {out, ""};
}

} // namespace kolvash
