#include "toolkit/qt/qt_window.h"

#include <QApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QWindow>
#include <utility>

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
  // Qt ties only a dialog to its transient parent (WM_TRANSIENT_FOR under X11).
  Qt::WindowFlags flags = params.owner != nullptr ? Qt::Dialog : Qt::Window;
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

}  // namespace

QtWindow::QtWindow(QtPlatform& platform, TForm& form, const TCreateParams& params)
    : platform_(platform),
      form_(form),
      params_(params),
      top_(std::make_unique<FormWidget>(*this)),
      frame_(*top_, form, platform.WindowManagerReportsFrames()) {
  ApplyFlags(FlagsFor(params));
  top_->setWindowTitle(QString::fromStdString(params.caption));
  ApplyFormColor();
  top_->setFixedSize(form.ClientWidth(), form.ClientHeight());
  top_->move(params.bounds.left, params.bounds.top);  // the frame's corner, as TForm means it

  platform_.WindowCreated(*this);
}

QtWindow::~QtWindow() { platform_.WindowDestroyed(*this); }

void QtWindow::CreateNativeElements() {
  // Description order: each native widget is raised above the ones before it.
  for (const auto& owned : form_.Elements()) {
    TControl& element = *owned;
    if (!element.HasNativeWindow()) continue;  // painted by its container
    NativeElement& native = CreateNativeElement(*this, element, ContainerOf(element));
    natives_[&element] = &native;
    if (element.IsContainer()) containers_[&element] = static_cast<PanelWidget*>(&native);
  }
}

QWidget& QtWindow::TopLevel() const { return *top_; }

QWidget* QtWindow::WidgetOf(const TControl& element) const {
  auto found = natives_.find(&element);
  return found != natives_.end() ? &found->second->Widget() : nullptr;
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
  bool reframed = (params.border_style == TBorderStyle::bsNone) != !Framed();
  params_ = params;
  if (reframed && top_->isVisible()) frame_.StartSettling();
  // The new flags drop a stay-on-top placement unless the new style asks for it.
  ApplyFlags(FlagsFor(params));
  top_->setWindowTitle(QString::fromStdString(params.caption));
}

void QtWindow::ShowWindow() {
  // A window shown again (the second alarm) is mapped with the names it has now.
  if (names_posted_) WriteNames();
  // Transient for its owner (WM_TRANSIENT_FOR under X11): the window manager keeps it above
  // the owner, minimises the two together and gives the taskbar one entry.
  if (auto* owner = static_cast<QtWindow*>(params_.owner)) {
    top_->winId();  // the native window, to tie before it is mapped
    top_->windowHandle()->setTransientParent(owner->TopLevel().windowHandle());
  }
  // Framed as it is mapped, and placed anew by some window managers at every showing (metacity
  // and marco put a transient window over its owner): the corner is held where the form has it.
  frame_.StartSettling();
  top_->show();
  top_->raise();
  top_->activateWindow();
  if (!natives_created_) {
    // Made once the window is on its way to the screen: an edit box lays its text out as it is
    // made, which loads the faces. The first paint needs them; mapping the window does not.
    natives_created_ = true;
    FlushX11();
    CreateNativeElements();
  }
  if (!icon_name_.isEmpty()) SetX11IconName(*top_, icon_name_);  // the native window exists now
  accessible_.Schedule();
}

void QtWindow::HideWindow() {
  frame_.StopSettling();
  top_->hide();
  pointer_.Over(nullptr);
  accessible_.Schedule();
}

void QtWindow::PlaceInTopmostLayer() {
  ApplyFlags(top_->windowFlags() | Qt::WindowStaysOnTopHint);
  if (top_->isVisible()) top_->raise();
}

void QtWindow::SetModal(bool modal) {
  // Set while hidden: Qt announces it as the window is mapped (_NET_WM_STATE_MODAL) and to
  // screen readers. The toolkit has disabled the other windows already.
  top_->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
}

bool QtWindow::LeftButtonHeld() const { return X11LeftButtonHeld(); }

bool QtWindow::StartSystemMove() {
  frame_.StopSettling();  // from here on, moves are the user's
  // Without a window manager this does nothing (startSystemMove() returns false).
  QWindow* handle = top_->windowHandle();
  return handle != nullptr && handle->startSystemMove();
}

// The window manager did not take the release: it came before the move grabbed the pointer.
void QtWindow::EndSystemMove() { X11CancelSystemMove(*top_); }

TFrameExtents QtWindow::FrameExtents() const { return frame_.Extents(Framed()); }

void QtWindow::SetIconName(const QString& name) {
  icon_name_ = name;
  if (X11Live(*top_)) {
    icon_name_held_ = true;
    HoldNames();
    return;
  }
  top_->setWindowIconText(name);
}

void QtWindow::ApplyFormCaption() {
  if (X11Live(*top_)) {
    caption_held_ = true;
    HoldNames();
    return;
  }
  top_->setWindowTitle(QString::fromStdString(form_.Caption()));
}

void QtWindow::HoldNames() {
  if (names_posted_) return;
  names_posted_ = true;
  QMetaObject::invokeMethod(
      top_.get(), [this] { WriteNames(); }, Qt::QueuedConnection);
}

void QtWindow::WriteNames() {
  names_posted_ = false;
  // The icon names first, queued; Qt's title then takes them along in its own flush.
  if (icon_name_held_) {
    icon_name_held_ = false;
    top_->setWindowIconText(icon_name_);  // _NET_WM_ICON_NAME under xcb
    SetX11IconName(*top_, icon_name_);    // WM_ICON_NAME, which Qt leaves unset
  }
  if (caption_held_) {
    caption_held_ = false;
    top_->setWindowTitle(QString::fromStdString(form_.Caption()));
    FlushX11();  // with WM_NAME, which Qt writes through Xlib and leaves in its buffer
  }
}

void QtWindow::ApplyFormEnabled() { top_->setEnabled(form_.Enabled()); }

void QtWindow::ApplyFocus() {
  const TControl* focused = form_.Input().Focused();
  if (QWidget* widget = focused != nullptr ? WidgetOf(*focused) : nullptr) {
    widget->setFocus(Qt::OtherFocusReason);
  } else if (QWidget* stale = top_->focusWidget(); stale != nullptr && stale != top_.get()) {
    // A drawn element's focus, or none, is the window's own: a widget hidden or disabled under
    // Qt's focus would keep it and pass the keys on as its own. Cleared, not moved to the
    // window, which a screen reader would hear of as a focus of its own.
    stale->clearFocus();
  }
}

void QtWindow::MirrorNative(const TControl& element, Property property) {
  // Before the first showing there is no widget yet: it is made as the element is then.
  if (auto found = natives_.find(&element); found != natives_.end()) {
    found->second->Mirror(property);
  }
}

void QtWindow::RepaintDrawn(const TControl& element) { ContainerOf(element).RefreshDrawn(element); }

void QtWindow::DrawnCursorChanged(const TControl& element) {
  ContainerOf(element).UpdateCursor(pointer_.Hovered());
}

void QtWindow::ApplyFormBounds() {
  QSize size(form_.ClientWidth(), form_.ClientHeight());
  bool resized = false;
  if (top_->minimumSize() != size || top_->maximumSize() != size) {
    top_->setFixedSize(size);
    resized = true;
  }
  frame_.Place(resized);
}

void QtWindow::ApplyFormColor() {
  QPalette palette;
  palette.setColor(QPalette::Window, ToQColor(form_.Color()));
  top_->setPalette(palette);
  top_->setAutoFillBackground(true);
}

void QtWindow::ShowPointerEffects(const PointerEffects& effects) {
  effects.ForEachRepaint([this](const TControl& element) { RepaintDrawn(element); });
  if (effects.hover_changed) UpdateCursors();
}

void QtWindow::RefreshAll() {
  for (const auto& [element, native] : natives_) {
    if (!element->IsContainer()) native->Mirror(Property::Font);
  }
  top_->RefreshAllDrawn();
  for (const auto& [element, container] : containers_) container->RefreshAllDrawn();
}

void QtWindow::UpdateCursors() {
  top_->UpdateCursor(pointer_.Hovered());
  for (const auto& [panel, container] : containers_) container->UpdateCursor(pointer_.Hovered());
}

void QtWindow::Activate(TControl& element) { form_.Input().Activate(&element); }

void QtWindow::CloseRequested() { form_.UserClose(); }

void QtWindow::CloseRequestedByWindowManager() {
  // Queued, as Qt queues its close events: the close may rebuild windows and let messages run.
  TForm* form = &form_;
  QMetaObject::invokeMethod(
      top_.get(), [form] { form->UserClose(); }, Qt::QueuedConnection);
}

void QtWindow::GeometryChanged() { frame_.GeometryChanged(); }

void QtWindow::FrameChangedByWindowManager() {
  // Queued: Qt takes the new frame margins when it handles the notification, after this.
  QMetaObject::invokeMethod(
      top_.get(),
      [this] {
        form_.NativeFrameChanged();
        GeometryChanged();
      },
      Qt::QueuedConnection);
}

void QtWindow::DestroyedByOtherProgram() {
  // Queued on the application: the form replaces this window, which must not happen while Qt
  // is still handling the window's own event.
  TForm* form = &form_;
  QMetaObject::invokeMethod(
      qApp, [form] { form->NativeDestroyed(); }, Qt::QueuedConnection);
}

}  // namespace kirametoro
