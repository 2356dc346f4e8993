// The session's end (SIGTERM, and SIGINT from a terminal) ends the game as its
// Quit entry does, from the event loop, never part-way through a step.
#pragma once

#include <functional>

namespace kolvash::ui {

void endOnTerminationSignals(std::function<void()> end);

} // namespace kolvash::ui
