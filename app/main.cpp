// The program entry: Qt stands in for the window system.
#include <QApplication>

#include "app/program.h"
#include "app/qt_start.h"
#include "toolkit/qt/qt_platform.h"

int main(int argc, char** argv) {
  // WM_CLASS "kirametoro" (the entry's StartupWMClass) and the Wayland app id tie the windows
  // to io.github.kirametoro.kirametoro.desktop.
  QApplication::setApplicationName(QStringLiteral("kirametoro"));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kirametoro.kirametoro"));
  // The program takes no command line of its own; Qt sees just the program name.
  (void)argc;
  int qt_argc = 1;
  // The strip repaints a few hundred pixels twice a second. Through shared memory (MIT-SHM), Qt
  // waits for a round trip to the X server before each repaint of pixels the server may still be
  // reading; sending so few pixels over the connection costs less than that wait.
  qputenv("QT_XCB_NO_MITSHM", "1");
  auto qt = kirametoro::StartQtApplication(qt_argc, argv);
  kirametoro::InstallQtJapanese(*qt);
  kirametoro::QtPlatform platform;
  kirametoro::RunProgram(platform);
  return 0;
}
