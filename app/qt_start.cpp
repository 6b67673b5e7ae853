#include "app/qt_start.h"

#include <QLibraryInfo>
#include <QMessageLogContext>
#include <QString>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kirametoro {

namespace {

constexpr const char* kNoDisplay =
    "kirametoro: no display to open its windows on (it needs X11, or XWayland in a Wayland "
    "session); start it in a desktop session, or set DISPLAY to a running X server\n";
constexpr const char* kNoX11InWayland =
    "kirametoro: needs X11, and this Wayland session offers no X display (XWayland): only on "
    "X11 can its strip and alarm stay above other windows and place themselves; turn XWayland "
    "on, or start it in an X11 session\n";

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// What Qt says while its platform starts is held back: on success it is passed on as usual,
// on failure the one line above replaces it.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};
std::vector<HeldMessage>* held_messages = nullptr;
QtMessageHandler earlier_handler = nullptr;

void HoldDuringStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt aborts once this returns (and leaves a core file): end cleanly instead.
    std::fputs(kNoDisplay, stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  held_messages->push_back({type, context.category != nullptr ? context.category : "", text});
}

}  // namespace

QtPlatformChoice ChooseQtPlatform(const char* qt_qpa_platform, const char* display,
                                  const char* wayland_display) {
  if (IsSet(qt_qpa_platform)) return QtPlatformChoice::kAsSet;
  if (!IsSet(display) && IsSet(wayland_display)) return QtPlatformChoice::kNoX11InWayland;
  return QtPlatformChoice::kX11;
}

std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv) {
  switch (ChooseQtPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                           std::getenv("WAYLAND_DISPLAY"))) {
    case QtPlatformChoice::kAsSet:
      break;
    case QtPlatformChoice::kX11:
      // Qt 6 itself prefers its Wayland plugin in a Wayland session wherever qt6-wayland is
      // installed, and then nothing stays above a window clicked later.
      qputenv("QT_QPA_PLATFORM", "xcb");
      break;
    case QtPlatformChoice::kNoX11InWayland:
      std::fputs(kNoX11InWayland, stderr);
      std::exit(1);
  }
  std::vector<HeldMessage> held;
  held_messages = &held;
  earlier_handler = qInstallMessageHandler(HoldDuringStart);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(earlier_handler);
  held_messages = nullptr;
  for (const HeldMessage& message : held) {
    QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
    qt_message_output(message.type, context, message.text);
  }
  return application;
}

bool InstallQtJapanese(QApplication& application) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QApplication::installTranslator(translator);
  return true;
}

}  // namespace kirametoro
