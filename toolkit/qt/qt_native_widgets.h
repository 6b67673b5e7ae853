// The elements with a native window of their own, and how their properties reach the widgets.
// They keep no input rules: presses, releases and keys go to the form through the window.
#pragma once

#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include "toolkit/control.h"

namespace kirametoro {

class QtWindow;

// A radio button that never checks itself: the form's rules set Checked and the widget mirrors it.
class RadioButtonWidget : public QRadioButton {
  // Its own meta-object: the accessibility cache tells it from a plain QRadioButton by that.
  Q_OBJECT

 public:
  RadioButtonWidget(QtWindow& window, TRadioButton& element, QWidget* parent);
  // A click by keyboard or screen reader: the form checks it and runs its handler.
  void Activate();

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  QtWindow& window_;
  TRadioButton& element_;
};

class EditWidget : public QLineEdit {
 public:
  EditWidget(QtWindow& window, const TEdit& element, QWidget* parent);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  QtWindow& window_;
  const TEdit& element_;
};

class ProgressWidget : public QProgressBar {
 public:
  ProgressWidget(QtWindow& window, const TProgressBar& element, QWidget* parent);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  QtWindow& window_;
  const TProgressBar& element_;
};

// Property mirrors; each sets just its part and skips a style sheet that is already in place.
void ApplyEditLook(QLineEdit& edit, const TEdit& element);  // font, colours
void ApplyEditText(QLineEdit& edit, const TEdit& element);
void ApplyRadioLook(QRadioButton& radio, const TRadioButton& element);  // font, text colour
void ApplyProgressLook(QProgressBar& bar, const TProgressBar& element);
void ApplyProgressValue(QProgressBar& bar, const TProgressBar& element);
void ApplyPanelLook(QWidget& panel, const TPanel& element);
void ApplyHint(QWidget& widget, const TControl& element);
void ApplyCursor(QWidget& widget, const TControl& element);

}  // namespace kirametoro
