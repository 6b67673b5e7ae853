// Starting Qt for the program: on X11 wherever an X display is at hand, a missing display told in
// one line, and the texts that Qt draws itself (context menus, standard dialogs, accessibility
// names) in Japanese, as the rest of the interface.
#pragma once

#include <QApplication>
#include <memory>

namespace kirametoro {

// Where Qt is to start. The strip and the alarm keep themselves above other windows and place
// themselves, which only X11 lets a program do: a Wayland compositor ignores both for a native
// Wayland window. In a Wayland session the program therefore runs through XWayland.
enum class QtPlatformChoice {
  kAsSet,           // QT_QPA_PLATFORM names a platform: the user's own choice holds
  kX11,             // Qt's X11 platform (xcb), whatever other plugins are installed
  kNoX11InWayland,  // a Wayland session that offers no X display: the program cannot run
};

// The choice from the environment's QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY (each null when
// unset). With none of them the choice is X11, whose start then reports the missing display.
QtPlatformChoice ChooseQtPlatform(const char* qt_qpa_platform, const char* display,
                                  const char* wayland_display);

// Creates the application object on the platform ChooseQtPlatform picks from the process's
// environment. Where there is no X display to run on, or the chosen platform cannot start (no
// display to connect to), prints one line saying so and ends the process with status 1.
std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv);

// Loads Qt's own Japanese translations, whatever the locale. Returns whether they were found.
bool InstallQtJapanese(QApplication& application);

}  // namespace kirametoro
