#include "toolkit/qt/qt_window.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QWindow>
#include <optional>

#include "toolkit/qt/qt_accessible.h"
#include "toolkit/qt/qt_container.h"
#include "toolkit/qt/qt_form_widget.h"
#include "toolkit/qt/qt_look.h"
#include "toolkit/qt/qt_native_widgets.h"
#include "toolkit/qt/qt_platform.h"
#include "toolkit/qt/qt_x11.h"

namespace kirametoro {

namespace {

Qt::WindowFlags FlagsFor(const TCreateParams& params) {
  Qt::WindowFlags flags = Qt::Window;
  switch (params.border_style) {
    case TBorderStyle::bsNone:
      flags |= Qt::FramelessWindowHint;
      break;
    case TBorderStyle::bsDialog:
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
      break;
    case TBorderStyle::bsSingle:
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
      break;
    case TBorderStyle::bsSizeable:
      break;  // Qt's default decorations; the client size stays fixed anyway
  }
  if (params.form_style == TFormStyle::fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

std::optional<TMouseButton> ToButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return TMouseButton::mbLeft;
    case Qt::RightButton:
      return TMouseButton::mbRight;
    case Qt::MiddleButton:
      return TMouseButton::mbMiddle;
    default:
      return std::nullopt;
  }
}

// The element's top-left corner in the form's client area.
QPoint ClientOrigin(const TControl& element) {
  QPoint origin;
  for (const TControl* c = &element; c != nullptr; c = c->Parent()) {
    origin += QPoint(c->Left(), c->Top());
  }
  return origin;
}

QRect RectOf(const TControl& element) {
  return QRect(element.Left(), element.Top(), element.Width(), element.Height());
}

// Quiet time after which a reframed window is taken to be settled.
constexpr int kSettleMs = 300;

}  // namespace

QtWindow::QtWindow(QtPlatform& platform, TForm& form, const TCreateParams& params)
    : platform_(platform), form_(form), params_(params), top_(std::make_unique<FormWidget>(*this)) {
  ApplyFlags(FlagsFor(params));
  top_->setWindowTitle(QString::fromStdString(params.caption));
  ApplyFormColor();
  top_->setFixedSize(form.ClientWidth(), form.ClientHeight());
  top_->move(params.bounds.left, params.bounds.top);  // the frame's corner, as TForm means it

  // Description order: each native widget is raised above the ones before it.
  for (const auto& owned : form.Elements()) {
    TControl& element = *owned;
    ContainerWidget& parent = ContainerOf(element);
    QWidget* widget = nullptr;
    switch (element.Kind()) {
      case ControlKind::Panel: {
        auto* panel = new ContainerWidget(*this, &element, &parent);
        containers_[&element] = panel;
        ApplyPanelLook(*panel, static_cast<TPanel&>(element));
        panel->UpdateCursor(nullptr);
        widget = panel;
        break;
      }
      case ControlKind::Edit: {
        auto& edit = static_cast<TEdit&>(element);
        auto* box = new EditWidget(*this, edit, &parent);
        ApplyEditLook(*box, edit);
        ApplyEditText(*box, edit);
        widget = box;
        break;
      }
      case ControlKind::RadioButton: {
        auto& radio = static_cast<TRadioButton&>(element);
        auto* button = new RadioButtonWidget(*this, radio, &parent);
        ApplyRadioLook(*button, radio);
        button->setText(QString::fromStdString(radio.Caption()));
        button->setChecked(radio.Checked());
        widget = button;
        break;
      }
      case ControlKind::ProgressBar: {
        auto& progress = static_cast<TProgressBar&>(element);
        auto* bar = new ProgressWidget(*this, progress, &parent);
        ApplyProgressLook(*bar, progress);
        ApplyProgressValue(*bar, progress);
        widget = bar;
        break;
      }
      case ControlKind::Label:
      case ControlKind::SpeedButton:
      case ControlKind::Bevel:
      case ControlKind::Shape:
        continue;  // painted by their container
    }
    if (element.Kind() != ControlKind::Panel) {
      ApplyHint(*widget, element);
      ApplyCursor(*widget, element);
    }
    ApplyAccessibleText(*widget, element);
    widget->setGeometry(RectOf(element));
    widget->setEnabled(element.Enabled());
    widget->setVisible(element.Visible());
    widget->raise();
    widgets_[&element] = widget;
  }
  settle_timer_.setSingleShot(true);
  settle_timer_.setInterval(kSettleMs);
  QObject::connect(&settle_timer_, &QTimer::timeout, [this] {
    settling_ = false;
    if (top_->isVisible()) KeepFrameCorner();
  });
  platform_.WindowCreated(*this);
}

QtWindow::~QtWindow() { platform_.WindowDestroyed(*this); }

QWidget& QtWindow::TopLevel() const { return *top_; }

QWidget* QtWindow::WidgetOf(const TControl& element) const {
  auto found = widgets_.find(&element);
  return found != widgets_.end() ? found->second : nullptr;
}

ContainerWidget& QtWindow::ContainerOf(const TControl& element) const {
  auto found = containers_.find(element.Parent());
  return found != containers_.end() ? *found->second : *top_;
}

void QtWindow::ApplyFlags(Qt::WindowFlags flags) {
  if (QWindow* handle = top_->windowHandle()) {
    // setWindowFlags() on a shown window hides it (it re-parents the widget); switching the
    // flags of the existing native window keeps it shown and in place.
    top_->overrideWindowFlags(flags);
    handle->setFlags(flags);
  } else {
    top_->setWindowFlags(flags);
  }
}

void QtWindow::Rebuild(const TCreateParams& params) {
  bool reframed = (params.border_style == TBorderStyle::bsNone) !=
                  (params_.border_style == TBorderStyle::bsNone);
  params_ = params;
  if (reframed && top_->isVisible()) StartSettling();
  // The new flags drop a stay-on-top placement unless the new style asks for it.
  ApplyFlags(FlagsFor(params));
  top_->setWindowTitle(QString::fromStdString(params.caption));
}

void QtWindow::ShowWindow() {
  if (!FramedAsStyled()) StartSettling();  // the window manager frames it as it maps it
  top_->show();
  top_->raise();
  top_->activateWindow();
  if (!icon_name_.isEmpty()) SetX11IconName(*top_, icon_name_);  // the native window exists now
}

void QtWindow::HideWindow() {
  settling_ = false;
  settle_timer_.stop();
  top_->hide();
  SetHovered(nullptr);
}

void QtWindow::PlaceInTopmostLayer() {
  ApplyFlags(top_->windowFlags() | Qt::WindowStaysOnTopHint);
  if (top_->isVisible()) top_->raise();
}

void QtWindow::StartSystemMove() {
  settling_ = false;  // from here on, moves are the user's
  settle_timer_.stop();
  // Without a window manager this does nothing (startSystemMove() returns false).
  if (QWindow* handle = top_->windowHandle()) handle->startSystemMove();
  RefreshAll();  // the press has ended: no button stays down
}

TFrameExtents QtWindow::FrameExtents() const {
  if (params_.border_style == TBorderStyle::bsNone) return {};
  QWindow* handle = top_->windowHandle();
  if (handle != nullptr && handle->isVisible()) {
    QMargins seen = handle->frameMargins();
    // Until the window manager has framed the window, Qt reports no border at all.
    if (!seen.isNull()) frame_ = {seen.left(), seen.top(), seen.right(), seen.bottom()};
  }
  return frame_;
}

bool QtWindow::FramedAsStyled() const {
  QWindow* handle = top_->windowHandle();
  bool has_frame = handle != nullptr && !handle->frameMargins().isNull();
  return has_frame == (params_.border_style != TBorderStyle::bsNone);
}

void QtWindow::SetIconName(const QString& name) {
  icon_name_ = name;
  top_->setWindowIconText(name);  // _NET_WM_ICON_NAME under xcb
  SetX11IconName(*top_, name);    // WM_ICON_NAME, which Qt leaves unset
}

void QtWindow::Changed(const TControl* element, Property property) {
  if (element != nullptr) {
    if (element->HasNativeWindow()) {
      ApplyNative(*element, property);
    } else if (property == Property::Cursor) {
      ContainerOf(*element).UpdateCursor(hovered_);
    } else if (property != Property::Hint) {
      RefreshDrawn(element);
    }
    if (!element->HasNativeWindow()) NotifyAccessible(ContainerOf(*element), *element, property);
    return;
  }
  switch (property) {
    case Property::Caption:
      top_->setWindowTitle(QString::fromStdString(form_.Caption()));
      break;
    case Property::Bounds:
      ApplyFormBounds();
      break;
    case Property::Color:
      ApplyFormColor();
      break;
    case Property::Enabled:
      top_->setEnabled(form_.Enabled());
      RefreshAll();  // hover and pressed looks follow whether the form takes input
      break;
    case Property::Font:
      RefreshAll();
      break;
    default:
      break;
  }
}

void QtWindow::ApplyFormBounds() {
  QSize size(form_.ClientWidth(), form_.ClientHeight());
  bool resized = false;
  if (top_->minimumSize() != size || top_->maximumSize() != size) {
    top_->setFixedSize(size);
    resized = true;
  }
  QPoint at(form_.Left(), form_.Top());
  if (resized || FrameCorner() != at) PlaceFrameCorner(at);
}

QPoint QtWindow::FrameCorner() const {
  // The native window's frame margins are fresh once Qt has handled the window manager's
  // notification; the widget's own copy may lag behind.
  if (QWindow* handle = top_->windowHandle()) return handle->framePosition();
  return top_->pos();
}

void QtWindow::PlaceFrameCorner(QPoint at) {
  moving_ = true;
  QWindow* handle = top_->windowHandle();
  if (handle != nullptr && handle->isVisible()) {
    // The client area's place from the native window's current margins: QWidget::move()
    // would use the widget's copy, which may still hold the previous style's frame.
    QMargins frame = handle->frameMargins();
    handle->setPosition(at + QPoint(frame.left(), frame.top()));
  } else {
    top_->move(at);  // a hidden top-level's position includes the frame
  }
  moving_ = false;
}

void QtWindow::StartSettling() {
  if (!platform_.WindowManagerReportsFrames()) return;  // nothing reframes behind our back
  settling_ = true;
  settle_timer_.start();
}

void QtWindow::KeepFrameCorner() {
  QPoint at(form_.Left(), form_.Top());
  if (FrameCorner() != at) PlaceFrameCorner(at);
}

void QtWindow::ApplyFormColor() {
  QPalette palette;
  palette.setColor(QPalette::Window, ToQColor(form_.Color()));
  top_->setPalette(palette);
  top_->setAutoFillBackground(true);
}

void QtWindow::ApplyNative(const TControl& element, Property property) {
  QWidget* widget = WidgetOf(element);
  if (widget == nullptr) return;
  auto* edit = dynamic_cast<EditWidget*>(widget);
  auto* radio = dynamic_cast<RadioButtonWidget*>(widget);
  auto* bar = dynamic_cast<ProgressWidget*>(widget);
  auto* panel = element.Kind() == ControlKind::Panel ? containers_.at(&element) : nullptr;
  switch (property) {
    case Property::Bounds:
      widget->setGeometry(RectOf(element));
      break;
    case Property::Visible:
      widget->setVisible(element.Visible());
      break;
    case Property::Enabled:
      widget->setEnabled(element.Enabled());
      if (edit != nullptr) ApplyEditLook(*edit, static_cast<const TEdit&>(element));
      if (radio != nullptr) ApplyRadioLook(*radio, static_cast<const TRadioButton&>(element));
      break;
    case Property::Color:
      if (edit != nullptr) ApplyEditLook(*edit, static_cast<const TEdit&>(element));
      if (panel != nullptr) ApplyPanelLook(*panel, static_cast<const TPanel&>(element));
      break;
    case Property::Font:
      if (panel != nullptr) {
        RefreshAll();  // the panel's children may take its font
      } else if (edit != nullptr) {
        ApplyEditLook(*edit, static_cast<const TEdit&>(element));
      } else if (radio != nullptr) {
        ApplyRadioLook(*radio, static_cast<const TRadioButton&>(element));
      }
      break;
    case Property::Caption:
      if (edit != nullptr) ApplyEditText(*edit, static_cast<const TEdit&>(element));
      if (radio != nullptr) {
        radio->setText(QString::fromStdString(static_cast<const TRadioButton&>(element).Caption()));
      }
      break;
    case Property::Hint:
      if (panel == nullptr) ApplyHint(*widget, element);  // containers resolve hints per point
      ApplyAccessibleText(*widget, element);
      break;
    case Property::Cursor:
      if (panel != nullptr) {
        panel->UpdateCursor(hovered_);
      } else {
        ApplyCursor(*widget, element);
      }
      break;
    case Property::Checked:
      if (radio != nullptr) radio->setChecked(static_cast<const TRadioButton&>(element).Checked());
      break;
    case Property::Progress:
      if (bar != nullptr) ApplyProgressValue(*bar, static_cast<const TProgressBar&>(element));
      break;
    case Property::BarColors:
      if (bar != nullptr) ApplyProgressLook(*bar, static_cast<const TProgressBar&>(element));
      break;
    case Property::BorderStyle:
    case Property::FormStyle:
      break;
  }
}

void QtWindow::RefreshDrawn(const TControl* element) {
  if (element != nullptr && !element->HasNativeWindow()) {
    ContainerOf(*element).RefreshDrawn(*element);
  }
}

void QtWindow::RefreshAll() {
  for (const auto& [element, widget] : widgets_) {
    if (auto* edit = dynamic_cast<EditWidget*>(widget)) {
      ApplyEditLook(*edit, static_cast<const TEdit&>(*element));
    } else if (auto* radio = dynamic_cast<RadioButtonWidget*>(widget)) {
      ApplyRadioLook(*radio, static_cast<const TRadioButton&>(*element));
    }
  }
  top_->RefreshAllDrawn();
  for (const auto& [element, container] : containers_) container->RefreshAllDrawn();
}

QPoint QtWindow::ClientPoint(QWidget& source, QPoint position) const {
  return &source == top_.get() ? position : source.mapTo(top_.get(), position);
}

void QtWindow::Press(QWidget& source, const QMouseEvent& event) {
  std::optional<TMouseButton> button = ToButton(event.button());
  if (!button) return;
  QPoint at = ClientPoint(source, event.position().toPoint());
  TControl* target = form_.ControlAt(at.x(), at.y());
  SetHovered(target);
  QPoint origin = target != nullptr ? ClientOrigin(*target) : QPoint();
  form_.PointerPressed(target, *button, at.x() - origin.x(), at.y() - origin.y());
  RefreshDrawn(target);
}

void QtWindow::Release(QWidget& source, const QMouseEvent& event) {
  std::optional<TMouseButton> button = ToButton(event.button());
  if (!button) return;
  // Qt hands the release to the widget that took the press; the target is what lies under it.
  QPoint at = ClientPoint(source, event.position().toPoint());
  TControl* target = form_.ControlAt(at.x(), at.y());
  SetHovered(target);
  const TControl* pressed = form_.PressedElement();
  form_.PointerReleased(target, *button);
  RefreshDrawn(pressed);
}

void QtWindow::MoveOver(QWidget& source, QPoint position) {
  QPoint at = ClientPoint(source, position);
  SetHovered(form_.ControlAt(at.x(), at.y()));
}

void QtWindow::PointerOver(const TControl* element) { SetHovered(element); }

void QtWindow::SetHovered(const TControl* element) {
  if (element == hovered_) return;
  const TControl* before = hovered_;
  hovered_ = element;
  // Only speed buttons look different under the pointer.
  if (before != nullptr && before->Kind() == ControlKind::SpeedButton) RefreshDrawn(before);
  if (element != nullptr && element->Kind() == ControlKind::SpeedButton) RefreshDrawn(element);
  top_->UpdateCursor(hovered_);
  for (const auto& [panel, container] : containers_) container->UpdateCursor(hovered_);
}

void QtWindow::Activate(TControl& element) { form_.Activate(&element); }

void QtWindow::CloseRequested() {
  // A disabled window takes no input, its close button included (a modal form is above it).
  if (!form_.Enabled()) return;
  form_.Close();
}

void QtWindow::GeometryChanged() {
  if (moving_ || !top_->isVisible()) return;
  if (settling_) {
    settle_timer_.start();
    KeepFrameCorner();
    return;
  }
  QPoint at = FrameCorner();
  if (at.x() != form_.Left() || at.y() != form_.Top()) form_.NativeMoved(at.x(), at.y());
}

void QtWindow::FrameChangedByWindowManager() {
  // Queued: Qt takes the new frame margins when it handles the notification, after this.
  QMetaObject::invokeMethod(
      top_.get(), [this] { GeometryChanged(); }, Qt::QueuedConnection);
}

ButtonLook QtWindow::LookOf(const TControl& element) const {
  ButtonLook look;
  look.enabled = element.Enabled();
  if (!form_.AcceptsInput(element)) return look;
  const TControl* pressed = form_.PressedElement();
  look.hot = hovered_ == &element && (pressed == nullptr || pressed == &element);
  look.down = hovered_ == &element && pressed == &element;
  return look;
}

const QPixmap* QtWindow::GlyphOf(const TControl& element) {
  const auto* button = dynamic_cast<const TSpeedButton*>(&element);
  if (button == nullptr || button->Glyph() == nullptr) return nullptr;
  const Picture& picture = *button->Glyph();
  auto& cache = button->Enabled() ? glyphs_ : disabled_glyphs_;
  auto found = cache.find(&picture);
  if (found == cache.end()) {
    found = cache.emplace(&picture, GlyphPixmap(picture, button->Enabled())).first;
  }
  return &found->second;
}

QString QtWindow::HintAt(int x, int y) const {
  const TControl* element = form_.ControlAt(x, y);
  if (element == nullptr || !element->ShowHint() || element->Hint().empty()) return {};
  return QString::fromStdString(element->Hint());
}

QRect QtWindow::ElementRectIn(const QWidget& container, QPoint client) const {
  const TControl* element = form_.ControlAt(client.x(), client.y());
  if (element == nullptr) return {};
  QPoint offset = &container == top_.get() ? QPoint() : container.mapTo(top_.get(), QPoint());
  return QRect(ClientOrigin(*element) - offset, QSize(element->Width(), element->Height()));
}

}  // namespace kirametoro
