// One form's native side: a top-level Qt widget whose client area is the form's client area,
// with a widget per native element. It mirrors the form's own properties, hands each element's
// changes to the widget that shows it, and passes keys and close requests to the form, which
// decides what they mean; the mouse goes through its QtPointer.
#pragma once

#include <QPoint>
#include <QString>
#include <memory>
#include <unordered_map>

#include "toolkit/form.h"
#include "toolkit/platform.h"
#include "toolkit/qt/qt_accessible.h"
#include "toolkit/qt/qt_drawing.h"
#include "toolkit/qt/qt_frame_keeper.h"
#include "toolkit/qt/qt_pointer.h"

class QWidget;

namespace kirametoro {

class QtPlatform;
class ContainerWidget;
class FormWidget;
class NativeElement;

class QtWindow : public NativeWindow {
 public:
  QtWindow(QtPlatform& platform, TForm& form, const TCreateParams& params);
  ~QtWindow() override;

  // --- NativeWindow ---
  void Rebuild(const TCreateParams& params) override;
  void ShowWindow() override;
  void HideWindow() override;
  // Qt's stays-on-top hint: _NET_WM_STATE_ABOVE.
  void PlaceInTopmostLayer() override;
  void SetModal(bool modal) override;
  // Asked of the X server (XQueryPointer), not taken from the events seen so far.
  bool LeftButtonHeld() const override;
  // The window manager moves the window (_NET_WM_MOVERESIZE); a release ends it with
  // _NET_WM_MOVERESIZE_CANCEL.
  bool StartSystemMove() override;
  void EndSystemMove() override;
  // None for a frameless style; otherwise the frame the window manager last drew (Qt's frame
  // margins), and a titled frame's last seen border until it has drawn one.
  TFrameExtents FrameExtents() const override;
  void ApplyFormCaption() override;
  void ApplyFormBounds() override;
  void ApplyFormColor() override;
  void ApplyFormEnabled() override;
  void ApplyFocus() override;
  // Every element looks again (a font or the form's input state changed).
  void RefreshAll() override;
  void MirrorNative(const TControl& element, Property property) override;
  void RepaintDrawn(const TControl& element) override;
  void DrawnMoved(const TControl& /*element*/) override {}  // hints are found per point
  void DrawnCursorChanged(const TControl& element) override;
  void AccessibleChanged() override { accessible_.Schedule(); }

  TForm& Form() const { return form_; }
  // The main window: the one that belongs to no other.
  bool IsMain() const { return params_.owner == nullptr; }
  QtPlatform& Platform() const { return platform_; }
  // The top-level widget (its client area is the form's).
  QWidget& TopLevel() const;
  // The widget of a native element (a panel's is its container); null for drawn elements.
  QWidget* WidgetOf(const TControl& element) const;
  // The widget a drawn element is painted on.
  ContainerWidget& ContainerOf(const TControl& element) const;
  void SetIconName(const QString& name);

  // --- Reported by the widgets ---
  QtPointer& Pointer() { return pointer_; }
  void Activate(TControl& element);
  // A key the toolkit acts on went down or up; returns whether the form took it.
  bool KeyDown(TKey key, bool repeat) { return form_.Input().KeyDown(key, repeat); }
  bool KeyUp(TKey key) { return form_.Input().KeyUp(key); }
  void CloseRequested();
  // The same, from the window manager's message, which arrives inside Qt's own event handling.
  void CloseRequestedByWindowManager();
  void WindowActivated() { accessible_.Activated(); }
  // The top-level widget moved or changed size, or the window manager changed its frame.
  void GeometryChanged();
  // Called before Qt has seen the frame change; the position is read after it.
  void FrameChangedByWindowManager();
  // Another program destroyed the native window; the form decides what that means.
  void DestroyedByOtherProgram();

  // --- Read by the painting ---
  // Brings what a pointer entry changed onto the screen: repaints and the cursors.
  void ShowPointerEffects(const PointerEffects& effects);
  // Every container shows the cursor of the element under the pointer.
  void UpdateCursors();

 private:
  bool Framed() const { return params_.border_style != TBorderStyle::bsNone; }
  // The widgets of the native elements, made at the first showing.
  void CreateNativeElements();
  void ApplyFlags(Qt::WindowFlags flags);
  // The caption and icon name go to the X server together, once the handler that changed them
  // has returned: the countdown changes both each second, and four properties written in one
  // batch bring the server's and the window manager's notifications back in one batch too.
  void HoldNames();
  void WriteNames();

  QtPlatform& platform_;
  TForm& form_;
  TCreateParams params_;
  std::unique_ptr<FormWidget> top_;
  FrameKeeper frame_;
  bool natives_created_ = false;
  std::unordered_map<const TControl*, NativeElement*> natives_;
  std::unordered_map<const TControl*, ContainerWidget*> containers_;  // panels
  QtPointer pointer_{*this};
  QString icon_name_;
  bool caption_held_ = false;
  bool icon_name_held_ = false;
  bool names_posted_ = false;
  AccessibleAnnouncer accessible_{*this};
};

}  // namespace kirametoro
