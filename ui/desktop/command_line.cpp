/*
 * Answers the arguments the game handles itself and refuses the rest. Both public functions return
 * an exit code when the program should end, and nothing when it should go on. Help and version
 * must be asked for first, since refuseArgumentsLeft would reject them as unknown options.
 */
#include "command_line.h"

#include "printable.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace kolvash::ui {
namespace {

constexpr int kWriteFailed = 1;
constexpr int kBadArguments = 2;
const std::string kUsage = "usage: kolvash [--help | --version] [Qt options]";

std::string helpText() {
    return kUsage + "\n" +
           "Mahjong solitaire: take away two free tiles of one kind at a time until the\n"
           "board is empty. The deals, numbered 1..10000, are chosen in the game's menu.\n"
           "Qt's options, such as -platform NAME and -display DISPLAY, are accepted; the\n"
           "game takes no other arguments. See kolvash(6).\n"
           "\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n";
}

int print(const std::string& text) {
    // Output may sit in the buffer, so a full disk can show up only at the flush; both calls are
    // checked.
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "kolvash: cannot write: %s\n", std::strerror(errno));
        return kWriteFailed;
    }
    return 0;
}

bool given(int argc, char** argv, std::string_view option) {
    // Starts at 1 to skip the program's name.
    for (int i = 1; i < argc; ++i)
        if (argv[i] == option) return true;
    return false;
}

} // namespace

std::optional<int> answerHelpOrVersion(int argc, char** argv) {
    if (given(argc, argv, "--help")) return print(helpText());
    if (given(argc, argv, "--version")) return print("kolvash " KOLVASH_VERSION "\n");
    return std::nullopt;
}

std::optional<int> refuseArgumentsLeft(int argc, char** argv) {
    // Qt's options must already be gone from argv: a remaining -platform would be refused here.
    // Only the first leftover is named.
    if (argc < 2) return std::nullopt;
    const std::string_view arg = argv[1];
    const char* problem = arg.starts_with('-') ? "unknown option" : "unexpected argument";
    std::fprintf(stderr, "kolvash: %s '%s'; %s\n", problem, printable(arg).c_str(), kUsage.c_str());
    return kBadArguments;
}

} // namespace kolvash::ui
