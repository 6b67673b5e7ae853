// Qt's own texts in the program's windows: the interface is Japanese whatever the locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <memory>

#include "app/qt_start.h"

namespace kirametoro {
namespace {

TEST(QtStartTest, TheDigitCellsMenuIsJapanese) {
  // The translators go in before the menu is made, because its action texts are translated on
  // creation.
  ASSERT_TRUE(InstallQtJapanese(*qApp)) << "qtbase_ja.qm is missing (qt6-translations-l10n)";
  QLineEdit cell;
  cell.setReadOnly(true);
  std::unique_ptr<QMenu> menu(cell.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text();
  }
  QString all = texts.join(QStringLiteral(" | "));
  EXPECT_TRUE(all.contains(QStringLiteral("コピー"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("すべてを選択"))) << all.toStdString();
  EXPECT_FALSE(all.contains(QStringLiteral("Copy"))) << all.toStdString();
  // Translators act on the whole application, so any left behind would still translate texts in
  // later tests of this process. findChildren returns its own list, which makes deleting inside
  // the loop possible.
  for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
    QApplication::removeTranslator(translator);
    delete translator;
  }
}

}  // namespace
}  // namespace kirametoro
