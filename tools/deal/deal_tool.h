// The command-line deal printer: parsing of its arguments and the JSON line
// of one deal, kept apart from main() so that tests can call them.
#pragma once

#include "deal.h"
#include "random.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvash {

struct GameRange {
    int first = 0;
    int last = 0;
};

struct ParsedArgs {
    std::optional<GameRange> range;
    std::string error; // set when range is empty
};

// Arguments after the program name: FIRST [LAST], each 1..10000.
ParsedArgs parseDealArgs(const std::vector<std::string_view>& args);

// {"game":N,"attempts":K,"tiles":[...],"pairOrder":[...],"solution":[[a,b],...]}
// with no spaces and no newline.
std::string dealJson(int gameNo, const Deal& deal);

} // namespace kolvash
