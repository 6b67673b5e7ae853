// Starting Qt: the platform chosen from the session, and Qt's own texts in the program's windows
// (Japanese whatever the locale).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <memory>

#include "app/qt_start.h"

namespace kirametoro {
namespace {

// One row of the table, holding the values of the three environment variables: null stands for an
// unset variable, "" for one that is set but empty.
struct PlatformCase {
  const char* name;
  const char* qt_qpa_platform;
  const char* display;
  const char* wayland_display;
  QtPlatformChoice expected;
};

// The rows fix an order of precedence: a non-empty QT_QPA_PLATFORM wins, then a non-empty DISPLAY,
// and only then does WAYLAND_DISPLAY decide between kNoX11InWayland and kX11. The values go in as
// arguments, so the test leaves the process environment alone.
TEST(QtStartTest, ChoosesX11WhereverThereIsAnXDisplay) {
  const PlatformCase cases[] = {
      {"X11 session", nullptr, ":0", nullptr, QtPlatformChoice::kX11},
      {"Wayland session with XWayland", nullptr, ":1", "wayland-0", QtPlatformChoice::kX11},
      {"empty QT_QPA_PLATFORM is no choice", "", ":1", "wayland-0", QtPlatformChoice::kX11},
      {"user's wayland holds", "wayland", ":1", "wayland-0", QtPlatformChoice::kAsSet},
      {"user's offscreen holds without a display", "offscreen", nullptr, nullptr,
       QtPlatformChoice::kAsSet},
      {"user's choice holds in Wayland without X", "wayland", nullptr, "wayland-0",
       QtPlatformChoice::kAsSet},
      {"Wayland session without XWayland", nullptr, nullptr, "wayland-0",
       QtPlatformChoice::kNoX11InWayland},
      {"empty DISPLAY is no X display", nullptr, "", "wayland-0",
       QtPlatformChoice::kNoX11InWayland},
      // X11's own start then says that there is no display.
      {"no session at all", nullptr, nullptr, nullptr, QtPlatformChoice::kX11},
      {"empty WAYLAND_DISPLAY is no session", nullptr, nullptr, "", QtPlatformChoice::kX11},
  };
  for (const PlatformCase& c : cases) {
    EXPECT_EQ(ChooseQtPlatform(c.qt_qpa_platform, c.display, c.wayland_display), c.expected)
        << c.name;
  }
}

TEST(QtStartTest, TheDigitCellsMenuIsJapanese) {
  ASSERT_TRUE(InstallQtJapanese(*qApp)) << "qtbase_ja.qm is missing (qt6-translations-l10n)";
  QLineEdit cell;
  // Qt leaves the editing entries out of a read-only field's menu, while Copy and Select All
  // remain, the two looked for below.
  cell.setReadOnly(true);
  // The caller owns the returned menu. Declared after the cell, it is destroyed before it.
  std::unique_ptr<QMenu> menu(cell.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text();
  }
  QString all = texts.join(QStringLiteral(" | "));
  EXPECT_TRUE(all.contains(QStringLiteral("コピー"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("すべてを選択"))) << all.toStdString();
  EXPECT_FALSE(all.contains(QStringLiteral("Copy"))) << all.toStdString();
  // Translators act on the whole application, so they are taken out again for the tests that
  // follow in this process. Only those parented to the application are found; findChildren returns
  // a list of its own, so deleting inside the loop does not disturb it.
  for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
    QApplication::removeTranslator(translator);
    delete translator;
  }
}

}  // namespace
}  // namespace kirametoro
