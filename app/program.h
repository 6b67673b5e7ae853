// The program: the application object, its two windows and the message loop.
#pragma once

#include "toolkit/platform.h"

namespace kirametoro {

// Runs the whole program on `platform` until the main window closes.
void RunProgram(Platform& platform);

}  // namespace kirametoro
