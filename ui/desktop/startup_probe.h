// For the start-up benchmark only: with KOLVASH_EXIT_AFTER_FIRST_PAINT set in
// the environment, the program quits as soon as `widget` has been painted for
// the first time, so that a script can time start-up from spawn to exit and
// read the peak memory of a run that reached the first frame.
#pragma once

class QWidget;

namespace kolvash::ui {

void quitAfterFirstPaintIfAsked(QWidget* widget);

} // namespace kolvash::ui
