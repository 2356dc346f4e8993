// kolvash-deal FIRST [LAST]: prints the deal of each game number as one line
// of JSON, for players who want to print or check deals; with --grade, how
// hard each is; with --position, whether a deal part-played can still be
// cleared.
#include "deal_tool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Status 2 is kept for bad arguments.
constexpr int kWriteFailed = 1;

int reportWriteFailure(int error) {
    std::fprintf(stderr, "kolvash-deal: cannot write the deals: %s\n", std::strerror(error));
    return kWriteFailed;
}

int reportBadArguments(const std::string& error) {
    std::fprintf(stderr, "kolvash-deal: %s\n", error.c_str());
    return 2;
}

bool write(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

// Closing flushes the last lines; its error is the last chance to hear of one.
int finish() {
    if (std::fclose(stdout) != 0) return reportWriteFailure(errno);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const kolvash::ParsedArgs parsed = kolvash::parseDealArgs(args);
    if (parsed.request == kolvash::DealRequest::help ||
        parsed.request == kolvash::DealRequest::version) {
        const bool help = parsed.request == kolvash::DealRequest::help;
        if (!write(help ? kolvash::dealHelp() : "kolvash-deal " KOLVASH_VERSION "\n"))
            return reportWriteFailure(errno);
        return finish();
    }
    if (!parsed.range) return reportBadArguments(parsed.error);
    if (parsed.request == kolvash::DealRequest::position) {
        const kolvash::PositionAnswer answer =
            kolvash::answerPosition(parsed.range->first, parsed.taken);
        if (!answer.error.empty()) return reportBadArguments(answer.error);
        if (!write(answer.json + '\n')) return reportWriteFailure(errno);
        return finish();
    }
    // A lost line must not pass for a printed deal: the first failed write
    // (a full disk, a closed pipe or descriptor) ends the run.
    for (int game = parsed.range->first; game <= parsed.range->last; ++game) {
        if (!write(kolvash::dealJson(game, kolvash::dealGame(game), parsed.grades) + '\n'))
            return reportWriteFailure(errno);
    }
    return finish();
}
