// The program entry: Qt stands in for the window system.
#include <QApplication>

#include "app/program.h"
#include "app/qt_start.h"
#include "toolkit/qt/qt_platform.h"

int main(int argc, char** argv) {
  // WM_CLASS "kirametoro" (and the Wayland app id) tie the windows to kirametoro.desktop.
  QApplication::setApplicationName(QStringLiteral("kirametoro"));
  QGuiApplication::setDesktopFileName(QStringLiteral("kirametoro"));
  // The program takes no command line of its own; Qt sees just the program name.
  (void)argc;
  int qt_argc = 1;
  auto qt = kirametoro::StartQtApplication(qt_argc, argv);
  kirametoro::InstallQtJapanese(*qt);
  kirametoro::QtPlatform platform;
  kirametoro::RunProgram(platform);
  return 0;
}
