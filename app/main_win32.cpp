// The program entry on Windows: the Windows API stands in for the window system.
#include "toolkit/win32/win32_api.h"

#include "app/program.h"
#include "toolkit/win32/win32_platform.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*command_line*/,
                   int /*show*/) {
  // The program takes no command line and ignores how it was asked to show: its main window
  // opens centred and shown.
  kirametoro::Win32Platform platform(instance);
  kirametoro::RunProgram(platform);
  return 0;
}
