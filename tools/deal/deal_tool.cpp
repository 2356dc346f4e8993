#include "deal_tool.h"

#include "printable.h"

#include <algorithm>
#include <charconv>

namespace kolvash {
namespace {

const std::string kUsage = "usage: kolvash-deal FIRST [LAST], game numbers 1..10000";

std::optional<int> parseGame(std::string_view text, std::string& error) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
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

void appendNumber(std::string& out, int value) {
    char digits[8];
    const auto [ptr, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, ptr);
}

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

bool isOption(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-' && (arg[1] < '0' || arg[1] > '9');
}

} // namespace

ParsedArgs parseDealArgs(const std::vector<std::string_view>& args) {
    ParsedArgs parsed;
    if (given(args, "--help") || given(args, "--version")) {
        parsed.request = given(args, "--help") ? DealRequest::help : DealRequest::version;
        return parsed;
    }
    const auto option = std::find_if(args.begin(), args.end(), isOption);
    if (option != args.end()) {
        parsed.error = "unknown option '" + printable(*option) + "'; " + kUsage;
        return parsed;
    }
    if (args.empty() || args.size() > 2) {
        parsed.error = (args.empty() ? "missing game number; " : "too many arguments; ") + kUsage;
        return parsed;
    }
    const auto first = parseGame(args[0], parsed.error);
    if (!first) return parsed;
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
           "Prints the deal of each game number from FIRST to LAST (1..10000; LAST\n"
           "defaults to FIRST) as one line of JSON: the kind of tile at each board\n"
           "position, the order the pairs were placed in and a way to clear the board.\n"
           "See kolvash-deal(6).\n"
           "\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n";
}

std::string dealJson(int gameNo, const Deal& deal) {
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
    out += "]}";
    return out;
}

} // namespace kolvash
