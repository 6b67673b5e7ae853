#include "toolkit/qt/qt_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/qt/qt_container.h"
#include "toolkit/qt/qt_native_widgets.h"
#include "toolkit/qt/qt_window.h"

namespace kirametoro {

namespace {

QString TextOf(const TControl& element) {
  if (const auto* label = dynamic_cast<const TLabel*>(&element)) {
    return QString::fromStdString(label->Caption());
  }
  if (const auto* button = dynamic_cast<const TSpeedButton*>(&element)) {
    return QString::fromStdString(button->Caption());
  }
  if (const auto* edit = dynamic_cast<const TEdit*>(&element)) {
    return QString::fromStdString(edit->Text());
  }
  return {};
}

bool Pressable(const TControl& element) {
  return element.Kind() == ControlKind::SpeedButton || static_cast<bool>(element.OnClick);
}

QRect RectOf(const TControl& element) {
  return QRect(element.Left(), element.Top(), element.Width(), element.Height());
}

class DrawnElementAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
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
        return QString::fromStdString(element_.AccessibleName());
      case QAccessible::Description:
        return QString::fromStdString(element_.AccessibleDescription());
      case QAccessible::Value: {
        QString value;
        for (const TControl* part : element_.AccessibleValueParts()) value += TextOf(*part);
        return value;
      }
      default:
        return {};
    }
  }

  QAccessible::Role role() const override {
    return Pressable(element_) ? QAccessible::Button : QAccessible::StaticText;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!container_) {
      state.invalid = true;
      return state;
    }
    bool enabled = container_->Host().Form().Enabled();
    bool visible = container_->isVisible() && !Covered();
    for (const TControl* c = &element_; c != nullptr; c = c->Parent()) {
      enabled = enabled && c->Enabled();
      visible = visible && c->Visible();
    }
    state.disabled = !enabled;
    state.invisible = !visible;
    state.offscreen = !visible;
    return state;
  }

  // On the screen; an element read out with others covers them too (the clock's two labels).
  QRect rect() const override {
    if (!container_) return {};
    QRect local = RectOf(element_);
    for (const TControl* part : element_.AccessibleValueParts()) {
      if (part->Parent() == element_.Parent()) local |= RectOf(*part);
    }
    return QRect(container_->mapToGlobal(local.topLeft()), local.size());
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface && Pressable(element_)) {
      return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }
  void doAction(const QString& name) override {
    if (name != pressAction() || !container_) return;
    // A covered element (the strip's stop button under the setting panel) takes no press.
    QAccessible::State now = state();
    if (now.invisible || now.disabled) return;
    // Queued: the handler runs from the event loop, as a click does, not inside the screen
    // reader's call.
    TControl* element = &element_;
    ContainerWidget* container = container_.data();
    QMetaObject::invokeMethod(
        container, [container, element] { container->Host().Activate(*element); },
        Qt::QueuedConnection);
  }

 private:
  // Under a native sibling: the strip's elements lie under the setting panel while idle.
  bool Covered() const {
    QRect own = RectOf(element_);
    for (QObject* child : container_->children()) {
      auto* widget = qobject_cast<QWidget*>(child);
      if (widget != nullptr && !widget->isHidden() && widget->geometry().contains(own)) {
        return true;
      }
    }
    return false;
  }

  QPointer<ContainerWidget> container_;
  TControl& element_;
};

// A container's native children as Qt lists them, then its named drawn elements.
class ContainerAccessible : public QAccessibleWidget {
 public:
  explicit ContainerAccessible(ContainerWidget& container)
      : QAccessibleWidget(&container,
                          container.isWindow() ? QAccessible::Window : QAccessible::Pane) {
    for (const auto& owned : container.Host().Form().Elements()) {
      TControl& element = *owned;
      if (element.Parent() != container.Element() || element.HasNativeWindow() ||
          element.AccessibleName().empty()) {
        continue;
      }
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

  int childCount() const override {
    return QAccessibleWidget::childCount() + static_cast<int>(drawn_.size());
  }

  // A window shown modally says so: a screen reader then keeps to it.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (widget()->isWindow() && widget()->isModal()) state.modal = true;
    return state;
  }

  QAccessibleInterface* child(int index) const override {
    int natives = QAccessibleWidget::childCount();
    if (index < natives) return QAccessibleWidget::child(index);
    index -= natives;
    return index < static_cast<int>(drawn_.size()) ? Drawn(index) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
      if (Drawn(static_cast<int>(i)) == child) {
        return QAccessibleWidget::childCount() + static_cast<int>(i);
      }
    }
    return QAccessibleWidget::indexOfChild(child);
  }

  // Native children lie above the drawn ones; among drawn ones the later paints over.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = childCount() - 1; i >= 0; --i) {
      QAccessibleInterface* candidate = child(i);
      if (candidate == nullptr || candidate->state().invisible) continue;
      if (candidate->object() != nullptr && candidate->rect().contains(x, y)) return candidate;
    }
    for (int i = static_cast<int>(drawn_.size()) - 1; i >= 0; --i) {
      QAccessibleInterface* candidate = Drawn(i);
      if (!candidate->state().invisible && candidate->rect().contains(x, y)) return candidate;
    }
    return nullptr;
  }

  void Notify(const TControl& element, Property property) const {
    for (int i = 0; i < static_cast<int>(drawn_.size()); ++i) {
      auto* drawn = static_cast<DrawnElementAccessible*>(Drawn(i));
      const auto& parts = drawn->Element().AccessibleValueParts();
      if (property == Property::Caption &&
          std::find(parts.begin(), parts.end(), &element) != parts.end()) {
        QAccessibleValueChangeEvent event(drawn, drawn->text(QAccessible::Value));
        QAccessible::updateAccessibility(&event);
      } else if (property == Property::Hint && &drawn->Element() == &element) {
        QAccessibleEvent event(drawn, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
      }
    }
  }

 private:
  QAccessibleInterface* Drawn(int index) const {
    return QAccessible::accessibleInterface(drawn_[static_cast<std::size_t>(index)]);
  }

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
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Radio().isChecked();
    return state;
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name != pressAction()) return QAccessibleWidget::doAction(name);
    if (!Radio().isEnabled()) return;
    QPointer<RadioButtonWidget> radio = &Radio();
    QMetaObject::invokeMethod(
        radio, [radio] { radio->Activate(); }, Qt::QueuedConnection);
  }

 private:
  RadioButtonWidget& Radio() const { return *static_cast<RadioButtonWidget*>(widget()); }
};

QAccessibleInterface* Factory(const QString& /*class_name*/, QObject* object) {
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

void NotifyAccessible(ContainerWidget& container, const TControl& element, Property property) {
  // Without a listener nothing is asked for, so no interface is made.
  if (!QAccessible::isActive()) return;
  if (property != Property::Caption && property != Property::Hint) return;
  if (auto* accessible =
          dynamic_cast<ContainerAccessible*>(QAccessible::queryAccessibleInterface(&container))) {
    accessible->Notify(element, property);
  }
}

}  // namespace kirametoro
