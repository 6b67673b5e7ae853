// The fixture of the tests of one form's Qt window: the test form, shown through a QtPlatform,
// and ways to reach its widgets.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "toolkit/application.h"
#include "toolkit/qt/qt_container.h"
#include "toolkit/qt/qt_platform.h"
#include "toolkit/qt/qt_test_form.h"
#include "toolkit/qt/qt_window.h"

namespace kirametoro {

using testing::QtTestForm;

inline QColor Rgb(TColor color) { return QColor::fromRgb(static_cast<QRgb>(color)); }

class QtWindowTest : public ::testing::Test {
 protected:
  QtWindowTest()
      : form_(*application_.CreateForm<QtTestForm>()),
        native_(dynamic_cast<QtWindow&>(*form_.Native())) {}

  QWidget& Top() { return native_.TopLevel(); }
  QWidget& WidgetOf(const TControl& element) { return *native_.WidgetOf(element); }
  ContainerWidget& ContainerOf(const TControl& element) { return native_.ContainerOf(element); }
  // The middle of a drawn element, in its container's coordinates.
  static QPoint Middle(const TControl& element) {
    return {element.Left() + element.Width() / 2, element.Top() + element.Height() / 2};
  }
  void Click(const TControl& element) {
    QTest::mouseClick(&ContainerOf(element), Qt::LeftButton, {}, Middle(element));
  }
  void SendMove(QWidget& widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
  }
  QImage Grab() { return Top().grab().toImage(); }

  QtPlatform platform_;
  TApplication application_{platform_};
  QtTestForm& form_;
  QtWindow& native_;
};

}  // namespace kirametoro
