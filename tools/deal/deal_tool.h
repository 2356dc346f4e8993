// The command-line deal printer: parsing of its arguments and the JSON line
// of one deal, kept apart from main() so that tests can call them.
#pragma once

#include "deal.h"
#include "random.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvash {

struct GameRange {
    int first = 0;
    int last = 0;
};

// What the command line asks for: deals, or the usage (--help) or the version
// (--version), which win wherever they stand, as with GNU programs.
enum class DealRequest : uint8_t { deals, help, version, position };

struct ParsedArgs {
    DealRequest request = DealRequest::deals;
    std::optional<GameRange> range; // the deals asked for, when the arguments are right
    bool grades = false;            // --grade: each deal's grade and measure too
    std::vector<Step> taken;        // --position: the pairs taken, in order
    std::string error;              // set when the arguments are wrong
};

// Arguments after the program name: [--grade] FIRST [LAST], each 1..10000;
// --position GAME [A,B ...]; or --help or --version. Any other argument
// starting with '-' and no digit is an unknown option ("-3" is a game number
// outside the range). For --position the range holds GAME alone.
ParsedArgs parseDealArgs(const std::vector<std::string_view>& args);

// What --help prints: the usage, what is printed and the options.
std::string dealHelp();

// {"game":N,"attempts":K,"tiles":[...],"pairOrder":[...],"solution":[[a,b],...]}
// with no spaces and no newline; with grades, ,"grade":G,"measure":M before
// the closing brace.
std::string dealJson(int gameNo, const Deal& deal, bool grades = false);

// The answer to --position: whether the deal, with the pairs taken in that
// order, can still be cleared and one order that does it, as one line of
// JSON {"game":N,"tilesLeft":T,"verdict":"clearable","order":[[a,b],...]}
// (verdict "unclearable" or, over the solver's budget, "undecided", with an
// empty order). A pair that cannot be taken at its turn sets error instead.
struct PositionAnswer {
    std::string json;
    std::string error;
};
PositionAnswer answerPosition(int gameNo, const std::vector<Step>& taken);

} // namespace kolvash
