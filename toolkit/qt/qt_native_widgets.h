// The elements with a native window of their own: each widget mirrors its element's properties
// and keeps no input rules; presses, releases and keys go to the form through the window.
#pragma once

#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <optional>

#include "toolkit/control.h"
#include "toolkit/qt/qt_container.h"
#include "toolkit/qt/qt_window.h"

namespace kirametoro {

// The widget of one native element.
class NativeElement {
 public:
  virtual ~NativeElement() = default;
  virtual QWidget& Widget() = 0;
  // Brings one changed property of the element onto the widget.
  virtual void Mirror(Property property) = 0;
};

// The toolkit's key for a Qt key event, if it is one the toolkit acts on.
std::optional<TKey> ToolkitKey(const QKeyEvent& event);

// Creates the widget of a native element on its container, every property mirrored, raised
// above the widgets created before it.
NativeElement& CreateNativeElement(QtWindow& window, TControl& element, ContainerWidget& parent);

// Hands the mouse and the tooltip requests to the window, which asks the form what they mean. With
// `kBaseSeesMouse` the widget then handles it too (an edit box selects its text).
template <class Base, bool kBaseSeesMouse>
class ForwardsMouse : public Base {
 protected:
  ForwardsMouse(QtWindow& window, const TControl& element, QWidget* parent)
      : Base(parent), window_(window), element_(element) {}

  // A double click is a second press, as the system reports it to controls.
  void mousePressEvent(QMouseEvent* event) override {
    window_.Pointer().Press(*this, *event);
    if constexpr (kBaseSeesMouse) Base::mousePressEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    window_.Pointer().Press(*this, *event);
    if constexpr (kBaseSeesMouse) Base::mouseDoubleClickEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    window_.Pointer().Release(*this, *event);
    if constexpr (kBaseSeesMouse) Base::mouseReleaseEvent(event);
  }
  void enterEvent(QEnterEvent* event) override {
    window_.Pointer().Over(&element_);
    Base::enterEvent(event);
  }
  // The hint is the form's, as over the drawn elements: the widget keeps no tooltip of its own.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      if (!window_.Pointer().ShowHint(*this, *static_cast<QHelpEvent*>(event))) event->ignore();
      return true;
    }
    return Base::event(event);
  }

  QtWindow& window_;
  const TControl& element_;
};

// A radio button that never checks itself: the form's rules set Checked and the widget mirrors it.
class RadioButtonWidget : public ForwardsMouse<QRadioButton, false>, public NativeElement {
  // Its own meta-object: the accessibility cache tells it from a plain QRadioButton by that.
  Q_OBJECT

 public:
  RadioButtonWidget(QtWindow& window, TRadioButton& element, QWidget* parent);
  QWidget& Widget() override { return *this; }
  void Mirror(Property property) override;
  // A click by keyboard or screen reader: the form checks it and runs its handler.
  void Activate();
  TRadioButton& Radio() const { return radio_; }

 protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // The style's button, with the toolkit's focus mark where the form shows one.
  void paintEvent(QPaintEvent* event) override;

 private:
  TRadioButton& radio_;
};

class EditWidget : public ForwardsMouse<QLineEdit, true>, public NativeElement {
 public:
  EditWidget(QtWindow& window, const TEdit& element, QWidget* parent);
  QWidget& Widget() override { return *this; }
  void Mirror(Property property) override;

 protected:
  // The form hears every key first; what it leaves is the edit box's own.
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  const TEdit& edit_;
};

class ProgressWidget : public ForwardsMouse<QProgressBar, false>, public NativeElement {
  // Its own meta-object, as the radio button's: the accessibility cache tells them apart by it.
  Q_OBJECT

 public:
  ProgressWidget(QtWindow& window, const TProgressBar& element, QWidget* parent);
  QWidget& Widget() override { return *this; }
  const TProgressBar& Bar() const { return bar_; }
  void Mirror(Property property) override;

 private:
  const TProgressBar& bar_;
};

// A panel: a container of its own, painted with its bevel.
class PanelWidget : public ContainerWidget, public NativeElement {
 public:
  PanelWidget(QtWindow& window, const TPanel& element, QWidget* parent);
  QWidget& Widget() override { return *this; }
  void Mirror(Property property) override;

 private:
  const TPanel& panel_;
};

}  // namespace kirametoro
