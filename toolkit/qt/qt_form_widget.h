// The top-level widget of a form: the client area, plus what only a window receives.
#pragma once

#include "toolkit/qt/qt_container.h"

namespace kirametoro {

class FormWidget : public ContainerWidget {
 public:
  explicit FormWidget(QtWindow& window);

 protected:
  // The toolkit decides what a close request does; Qt hides or destroys nothing by itself.
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Tab and Shift+Tab: the form moves the focus by its tab order.
  bool focusNextPrevChild(bool next) override;
  // The keys of a window whose focus is on no widget (the strip, the alarm): the form's.
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // An activated window: Qt tells a screen reader of its keyboard focus, which may not be where
  // the screen reader's belongs.
  void changeEvent(QEvent* event) override;
};

}  // namespace kirametoro
