#include "toolkit/qt/qt_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>
#include <vector>

#include "toolkit/accessible.h"
#include "toolkit/form.h"
#include "toolkit/qt/qt_container.h"
#include "toolkit/qt/qt_native_widgets.h"
#include "toolkit/qt/qt_window.h"

namespace kirametoro {

QAccessible::Role QtRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Window:
      return QAccessible::Window;
    case AccessibleRole::Alert:
      return QAccessible::AlertMessage;
    case AccessibleRole::Button:
      return QAccessible::Button;
    case AccessibleRole::EditableText:
    case AccessibleRole::ReadOnlyText:  // a reader speaks name and text of read-only text
      return QAccessible::EditableText;
    case AccessibleRole::RadioButton:
      return QAccessible::RadioButton;
    case AccessibleRole::ProgressBar:
      return QAccessible::ProgressBar;
    case AccessibleRole::StaticText:
      break;
  }
  return QAccessible::StaticText;
}

QAccessible::State QtState(const AccessibleStates& states) {
  QAccessible::State state;
  state.invisible = !states.showing;
  state.offscreen = !states.showing;
  state.disabled = !states.enabled;
  state.focusable = states.focusable;
  state.focused = states.focused;
  state.modal = states.modal;
  state.checkable = states.checkable;
  state.checked = states.checked;
  state.readOnly = states.read_only;
  return state;
}

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A value (the clock display's time, the remaining time) is the element's text: Qt's value
// interface carries numbers only, and a client reads and hears a changed text.
class DrawnElementAccessible : public QAccessibleInterface,
                               public QAccessibleActionInterface,
                               public QAccessibleTextInterface {
 public:
  DrawnElementAccessible(ContainerWidget& container, TControl& element)
      : container_(&container), element_(element) {}

  const TControl& Element() const { return element_; }

  bool isValid() const override { return !container_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return container_ ? container_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(container_.data());
  }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
  void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return Q(element_.AccessibleName());
      case QAccessible::Description:
        return Q(AccessibleNodeOf(element_).description);
      case QAccessible::Value:
        return Value();
      default:
        return {};
    }
  }

  QAccessible::Role role() const override { return QtRole(AccessibleNodeOf(element_).role); }

  QAccessible::State state() const override {
    if (!container_) {
      QAccessible::State state;
      state.invalid = true;
      return state;
    }
    return QtState(AccessibleNodeOf(element_).states);
  }

  // On the screen: the form's client area is the top-level widget's.
  QRect rect() const override {
    if (!container_) return {};
    TRect bounds = AccessibleBounds(element_);
    return QRect(container_->window()->mapToGlobal(QPoint(bounds.left, bounds.top)),
                 QSize(bounds.width, bounds.height));
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface && AccessibleNodeOf(element_).pressable) {
      return static_cast<QAccessibleActionInterface*>(this);
    }
    if (type == QAccessible::TextInterface &&
        AccessibleNodeOf(element_).role == AccessibleRole::ReadOnlyText) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    return nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }
  void doAction(const QString& name) override {
    if (name != pressAction() || !container_) return;
    // Queued: the handler runs from the event loop, as a click does, not inside the screen
    // reader's call; the press itself decides whether the element still takes it.
    TControl* element = &element_;
    QMetaObject::invokeMethod(
        container_.data(), [element] { AccessiblePress(*element); }, Qt::QueuedConnection);
  }

  // --- The value as read-only text ---
  QString Value() const { return Q(AccessibleNodeOf(element_).value); }
  void selection(int /*index*/, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int /*start*/, int /*end*/) override {}
  void removeSelection(int /*index*/) override {}
  void setSelection(int /*index*/, int /*start*/, int /*end*/) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int /*position*/) override {}
  QString text(int start, int end) const override { return Value().mid(start, end - start); }
  // The value is one line: any line or larger piece of it is all of it.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    if (type == QAccessible::CharBoundary || type == QAccessible::WordBoundary) {
      return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
    }
    *start = 0;
    *end = characterCount();
    return Value();
  }
  int characterCount() const override { return static_cast<int>(Value().size()); }
  QRect characterRect(int /*offset*/) const override { return rect(); }
  int offsetAtPoint(const QPoint& /*point*/) const override { return 0; }
  void scrollToSubstring(int /*start*/, int /*end*/) override {}
  // One run without attributes over all of the text: a reader splits the text by these runs, and
  // empty runs would lose its last character.
  QString attributes(int /*offset*/, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  QPointer<ContainerWidget> container_;
  TControl& element_;
};

// A container's children as the accessible model has them: its exposed native elements and
// panels, then its named drawn elements, each in description order.
class ContainerAccessible : public QAccessibleWidget {
 public:
  explicit ContainerAccessible(ContainerWidget& container)
      : QAccessibleWidget(&container,
                          container.isWindow() ? QAccessible::Window : QAccessible::Pane) {
    for (const auto& owned : container.Host().Form().Elements()) {
      TControl& element = *owned;
      if (element.Parent() != container.Element()) continue;
      if (element.HasNativeWindow()) {
        if (Exposed(element) || AccessibleContainer(element)) natives_.push_back(&element);
        continue;
      }
      if (!Exposed(element)) continue;
      // The cache owns the interface; this object deletes it when the widget goes.
      drawn_.push_back(
          QAccessible::registerAccessibleInterface(new DrawnElementAccessible(container, element)));
    }
  }
  ~ContainerAccessible() override {
    for (QAccessible::Id id : drawn_) QAccessible::deleteAccessibleInterface(id);
  }
  ContainerAccessible(const ContainerAccessible&) = delete;
  ContainerAccessible& operator=(const ContainerAccessible&) = delete;

  int childCount() const override { return static_cast<int>(natives_.size() + drawn_.size()); }

  // A window shown modally says so: a screen reader then keeps to it. The alarm is an alert.
  QAccessible::Role role() const override {
    if (!widget()->isWindow()) return QAccessibleWidget::role();
    return QtRole(AccessibleNodeOf(Container().Host().Form()).role);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (widget()->isWindow() && widget()->isModal()) state.modal = true;
    return state;
  }

  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    auto at = static_cast<std::size_t>(index);
    if (at < natives_.size()) return Native(*natives_[at]);
    at -= natives_.size();
    return at < drawn_.size() ? QAccessible::accessibleInterface(drawn_[at]) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (this->child(i) == child) return i;
    }
    return -1;
  }

  // The model's hit test, as a child of this container: the element itself when it lies on
  // it, else the panel on it that holds the element.
  QAccessibleInterface* childAt(int x, int y) const override {
    QtWindow& host = Container().Host();
    QPoint at = host.TopLevel().mapFromGlobal(QPoint(x, y));
    for (const TControl* e = AccessibleAt(host.Form(), at.x(), at.y()); e != nullptr;
         e = e->Parent()) {
      if (e->Parent() != Container().Element()) continue;
      return e->HasNativeWindow() ? Native(*e) : Find(*e);
    }
    return nullptr;
  }

  // A fresh object for the element, in its place: a client asks it for every state anew.
  QAccessibleInterface* Renew(const TControl& element) {
    for (QAccessible::Id& id : drawn_) {
      auto* drawn = static_cast<DrawnElementAccessible*>(QAccessible::accessibleInterface(id));
      if (&drawn->Element() != &element) continue;
      TControl& same = const_cast<TControl&>(drawn->Element());
      QAccessible::deleteAccessibleInterface(id);
      id = QAccessible::registerAccessibleInterface(new DrawnElementAccessible(Container(), same));
      return QAccessible::accessibleInterface(id);
    }
    return nullptr;
  }

  QAccessibleInterface* Find(const TControl& element) const {
    for (QAccessible::Id id : drawn_) {
      QAccessibleInterface* drawn = QAccessible::accessibleInterface(id);
      if (&static_cast<DrawnElementAccessible*>(drawn)->Element() == &element) return drawn;
    }
    return nullptr;
  }

 private:
  ContainerWidget& Container() const { return *static_cast<ContainerWidget*>(widget()); }
  QAccessibleInterface* Native(const TControl& element) const {
    QWidget* native = Container().Host().WidgetOf(element);
    return native != nullptr ? QAccessible::queryAccessibleInterface(native) : nullptr;
  }

  std::vector<const TControl*> natives_;
  std::vector<QAccessible::Id> drawn_;
};

// Qt's own interface would call the button a check box: it is not auto-exclusive, since the
// form, not Qt, unchecks its siblings.
class RadioAccessible : public QAccessibleWidget {
 public:
  explicit RadioAccessible(RadioButtonWidget& radio)
      : QAccessibleWidget(&radio, QAccessible::RadioButton) {}

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) text = Radio().text();
    return text;
  }
  // The model's states: a hidden button with the keyboard focus is not the focus a reader hears.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    AccessibleStates model = AccessibleNodeOf(Radio().Radio()).states;
    state.invisible = !model.showing;
    state.offscreen = !model.showing;
    state.disabled = !model.enabled;
    state.focusable = model.focusable;
    state.focused = model.focused;
    state.checkable = true;
    state.checked = model.checked;
    return state;
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  // Queued, as every press of a screen reader: the press itself decides whether it still counts.
  void doAction(const QString& name) override {
    if (name != pressAction()) return QAccessibleWidget::doAction(name);
    QPointer<RadioButtonWidget> radio = &Radio();
    QMetaObject::invokeMethod(
        radio, [radio] { AccessiblePress(radio->Radio()); }, Qt::QueuedConnection);
  }

 private:
  RadioButtonWidget& Radio() const { return *static_cast<RadioButtonWidget*>(widget()); }
};

// Qt's own interface of a bar would call it visible under the setting panel.
class ProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit ProgressAccessible(ProgressWidget& bar)
      : QAccessibleWidget(&bar, QAccessible::ProgressBar) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    bool showing = Showing(Bar().Bar());
    state.invisible = !showing;
    state.offscreen = !showing;
    return state;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Q(AccessibleNodeOf(Bar().Bar()).value);
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  // The element's own range, not the widget's pixels.
  QVariant currentValue() const override { return Bar().Bar().DisplayPosition(); }
  void setCurrentValue(const QVariant& /*value*/) override {}
  QVariant maximumValue() const override { return Bar().Bar().DisplayMax(); }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 0; }

 private:
  ProgressWidget& Bar() const { return *static_cast<ProgressWidget*>(widget()); }
};

QAccessibleInterface* Factory(const QString& /*class_name*/, QObject* object) {
  if (auto* bar = dynamic_cast<ProgressWidget*>(object)) return new ProgressAccessible(*bar);
  if (auto* container = dynamic_cast<ContainerWidget*>(object)) {
    return new ContainerAccessible(*container);
  }
  if (auto* radio = dynamic_cast<RadioButtonWidget*>(object)) return new RadioAccessible(*radio);
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  QAccessible::installFactory(Factory);  // Qt ignores a second installation
}

void ApplyAccessibleText(QWidget& widget, const TControl& element) {
  if (!element.AccessibleName().empty()) {
    widget.setAccessibleName(QString::fromStdString(element.AccessibleName()));
  }
  widget.setAccessibleDescription(QString::fromStdString(element.AccessibleDescription()));
}

QAccessibleInterface* RenewDrawnAccessible(ContainerWidget& container, const TControl& element) {
  auto* accessible =
      dynamic_cast<ContainerAccessible*>(QAccessible::queryAccessibleInterface(&container));
  return accessible != nullptr ? accessible->Renew(element) : nullptr;
}

QAccessibleInterface* DrawnAccessible(ContainerWidget& container, const TControl& element) {
  auto* accessible =
      dynamic_cast<ContainerAccessible*>(QAccessible::queryAccessibleInterface(&container));
  return accessible != nullptr ? accessible->Find(element) : nullptr;
}

}  // namespace kirametoro
