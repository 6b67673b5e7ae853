/*
 * Loops count their nesting, so that only the first one waits as the outermost.
 */
#include "toolkit/platform.h"

namespace kirametoro {

void Platform::RunUntil(const std::function<bool()>& done) {
  ++run_depth_;
  while (!quit_posted_ && !done()) WaitAndDispatch(run_depth_ == 1);
  --run_depth_;
}

void Platform::PostQuit() {
  quit_posted_ = true;
  WakeUp();
}

}  // namespace kirametoro
