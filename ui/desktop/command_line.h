// The game's command line. The game takes no arguments of its own: --help and
// --version are answered before any display is looked for or any window
// opened; Qt's own options (-platform, -display, -reverse, ...) are Qt's to
// take, and whatever Qt leaves is refused, as programs refuse what they do
// not know.
#pragma once

#include <optional>

namespace kolvash::ui {

// With --help or --version anywhere in the arguments: prints the usage or the
// version on standard output and returns the exit status (0, or 1 when it
// cannot be written). Otherwise nothing: the game starts.
std::optional<int> answerHelpOrVersion(int argc, char** argv);

// Called once QApplication has removed the options it knows from argc and
// argv: for an argument left over, one line on standard error and status 2.
std::optional<int> refuseArgumentsLeft(int argc, char** argv);

} // namespace kolvash::ui
