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
enum class DealRequest : uint8_t { deals, help, version };

struct ParsedArgs {
    DealRequest request = DealRequest::deals;
    std::optional<GameRange> range; // the deals asked for, when the arguments are right
    std::string error;              // set when deals are asked for and range is empty
};

// Arguments after the program name: FIRST [LAST], each 1..10000, or --help or
// --version. Any other argument starting with '-' and no digit is an unknown
// option ("-3" is a game number outside the range).
ParsedArgs parseDealArgs(const std::vector<std::string_view>& args);

// What --help prints: the usage, what is printed and the options.
std::string dealHelp();

// {"game":N,"attempts":K,"tiles":[...],"pairOrder":[...],"solution":[[a,b],...]}
// with no spaces and no newline.
std::string dealJson(int gameNo, const Deal& deal);

} // namespace kolvash
