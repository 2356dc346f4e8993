// kolvash-deal FIRST [LAST]: prints the deal of each game number as one line
// of JSON, for players who want to print or check deals.
#include "deal_tool.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const kolvash::ParsedArgs parsed = kolvash::parseDealArgs(args);
    if (!parsed.range) {
        std::fprintf(stderr, "kolvash-deal: %s\n", parsed.error.c_str());
        return 2;
    }
    std::string line;
    for (int game = parsed.range->first; game <= parsed.range->last; ++game) {
        line = kolvash::dealJson(game, kolvash::dealGame(game));
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
