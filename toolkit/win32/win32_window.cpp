/*
 * Creates one form's native windows at the density of the monitor they are on and carries later
 * changes of the form over to them. Sizes go out to device pixels through scale_ and positions
 * reported by the system come back through it, while corner_ keeps the exact pixel that rounding
 * would lose. own_moves_ is raised around the window's own placement calls after construction, so
 * that WindowMoved passes other moves on to the form. Repaints of drawn elements and accessibility
 * changes that arrive while the platform is holding wait for ShowHeld.
 */
#include "toolkit/win32/win32_window.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "toolkit/win32/win32_accessible.h"
#include "toolkit/win32/win32_controls.h"
#include "toolkit/win32/win32_dpi.h"
#include "toolkit/win32/win32_hints.h"
#include "toolkit/win32/win32_platform.h"
#include "toolkit/win32/win32_text.h"
#include "toolkit/win32/win32_window_class.h"

namespace kirametoro {

namespace {

// Drawn elements are told apart in the tooltip by their place in the description.
UINT_PTR ToolId(const TForm& form, const TControl& element) {
  const auto& all = form.Elements();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Ids start at 1, which leaves 0 for an element that is not in the list. CreateElements
    // registers a tool under this id and DrawnMoved finds it again by the same id, so the order of
    // the elements must not change in between.
    if (all[i].get() == &element) return i + 1;
  }
  return 0;
}

}  // namespace

Win32Window::Win32Window(Win32Platform& platform, TForm& form, const TCreateParams& params)
    : platform_(platform), form_(form), params_(params), scale_(SystemScale()) {
  WindowStyles styles = StylesFor(params.border_style, params.form_style);
  RECT outer = OuterRect();
  // The system and the window procedures keep the plain address of a Link. Each one is allocated
  // on its own, so it stays put when links_ grows in CreateElements.
  links_.push_back(std::make_unique<Link>(Link{this, nullptr}));
  // Owned by the application window: no taskbar entry of its own, and always above its owner.
  top_ = CreateWindowExW(
      styles.ex_style, FormClassName(params.window_class_style), Widen(params.caption).c_str(),
      styles.style, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
      platform.ApplicationWindow(), nullptr, platform.Instance(), links_.back().get());
  // The window may have come up on a monitor of another density than the primary one.
  if (DpiScale on_monitor = WindowScale(top_); on_monitor != scale_) {
    scale_ = on_monitor;
    // OuterRect reads scale_, so it is asked again only after the new scale is in place.
    outer = OuterRect();
    SetWindowPos(top_, nullptr, outer.left, outer.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  controls_ = std::make_unique<Win32Controls>(platform, top_, scale_);
  painting_ = std::make_unique<Win32Painting>(platform, form, *controls_, scale_);
  hints_ = std::make_unique<Win32Hints>(top_, platform.Instance(),
                                        platform.Gdi().Font(scale_.ToDevice(form.Font())));
  ApplyIcons();
  // Needs the top-level window as parent, controls_ for the child windows and hints_ for their
  // tooltips, so it comes after all three.
  CreateElements();
  accessible_ = std::make_unique<Win32Accessibility>(form, top_);
  platform_.WindowCreated(*this);
  // Set last: until then WindowMoved ignores the moves that creation itself causes, and the form's
  // position is left alone.
  ready_ = true;
}

Win32Window::~Win32Window() {
  ready_ = false;
  platform_.WindowDestroyed(*this);
  hints_.reset();
  // Destroys the child windows too. Messages sent meanwhile can still reach their Link, because
  // links_ is released only after this body ends.
  if (top_ != nullptr) DestroyWindow(top_);
  // Only now does no window use the icons that WM_SETICON gave it.
  for (HICON icon : icons_) {
    if (icon != nullptr) DestroyIcon(icon);
  }
}

void Win32Window::ApplyIcons() {
  // Resource 1 is the application icon (app/windows/kirametoro.rc), drawn for each size.
  const int metrics[2] = {SM_CXSMICON, SM_CXICON};
  for (int i = 0; i < 2; ++i) {
    int size = SystemMetric(metrics[i], scale_);
    auto* icon = static_cast<HICON>(
        LoadImageW(platform_.Instance(), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    // When loading fails, the window keeps the icon it had.
    if (icon == nullptr) continue;
    SendMessageW(top_, WM_SETICON, i == 0 ? ICON_SMALL : ICON_BIG, reinterpret_cast<LPARAM>(icon));
    // The previous icon goes only after the window has taken the new one. Icons loaded without
    // LR_SHARED belong to the caller, so each change of density would otherwise leak two.
    if (icons_[i] != nullptr) DestroyIcon(icons_[i]);
    icons_[i] = icon;
  }
}

void Win32Window::DpiChanged(int dpi, const RECT& suggested) {
  // Comes first, since the fonts, hint rectangles, icon sizes and frame below are all computed
  // from it.
  scale_ = DpiScale(dpi);
  controls_->Rescale();
  hints_->SetFont(platform_.Gdi().Font(scale_.ToDevice(form_.Font())));
  for (const auto& element : form_.Elements()) {
    if (!element->HasNativeWindow()) DrawnMoved(*element);
  }
  ApplyIcons();
  // The suggested corner keeps the window where the user took it; the size is the form's.
  corner_ = {suggested.left, suggested.top};
  corner_known_ = true;
  TFrameExtents frame = DeviceFrameExtents();
  // A counter rather than a flag: SetWindowPos sends its messages before it returns, so one
  // placement can run inside another, and the inner one must not end the outer one's guard.
  ++own_moves_;
  SetWindowPos(top_, nullptr, corner_.x, corner_.y,
               frame.left + scale_.ToDevice(form_.ClientWidth()) + frame.right,
               frame.top + scale_.ToDevice(form_.ClientHeight()) + frame.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // Where the system's frame at the new DPI is not the one computed, the client area still takes
  // the form's size.
  RECT client;
  GetClientRect(top_, &client);
  // A client rectangle starts at 0,0, so right and bottom are its width and height. If 600 pixels
  // are wanted and the client area has 598, wider is 2 and the outer width grows by 2.
  int wider = scale_.ToDevice(form_.ClientWidth()) - client.right;
  int taller = scale_.ToDevice(form_.ClientHeight()) - client.bottom;
  if (wider != 0 || taller != 0) {
    RECT outer;
    GetWindowRect(top_, &outer);
    SetWindowPos(top_, nullptr, 0, 0, outer.right - outer.left + wider,
                 outer.bottom - outer.top + taller, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  --own_moves_;
  int left = scale_.ToLogical(corner_.x);
  int top = scale_.ToLogical(corner_.y);
  // WindowMoved was silent during the calls above, so the form hears of its new position here,
  // once, and only if it differs in whole units.
  if (left != form_.Left() || top != form_.Top()) form_.NativeMoved(left, top);
  RefreshAll();
}

void Win32Window::CreateElements() {
  // Description order; each child is raised above the ones before it.
  for (const auto& owned : form_.Elements()) {
    TControl& element = *owned;
    // The parent's window is looked up while the loop runs, so a panel has to stand before its
    // children in the description.
    HWND parent = HandleOf(element.Parent());
    if (!element.HasNativeWindow()) {
      hints_->AddDrawn(parent, ToolId(form_, element), RectOf(element, scale_));
      continue;
    }
    links_.push_back(std::make_unique<Link>(Link{this, &element}));
    HWND child = controls_->Create(element, parent, links_.back().get());
    // Panels have a window class with our own procedure; only system controls need theirs
    // replaced.
    if (!element.IsContainer()) {
      Link& link = *links_.back();
      // The link must be in place before the procedure is swapped, because ControlProcedure finds
      // it there from its first message on.
      SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&link));
      // SetWindowLongPtrW returns the procedure it replaces, which is kept so that messages can be
      // passed on to the control.
      link.control_procedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
          child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Window::ControlProcedure)));
      hints_->AddControl(parent, child);
    }
    if (element.Visible()) ::ShowWindow(child, SW_SHOWNA);
  }
}

HWND Win32Window::HandleOf(const TControl* element) const { return controls_->HandleOf(element); }

TControl* Win32Window::ElementOfHandle(HWND hwnd) const { return controls_->ElementOf(hwnd); }

void Win32Window::RefreshAll() {
  painting_->RefreshedAll();
  // Only marks the areas; painting follows with the next WM_PAINT. RDW_ALLCHILDREN is needed as
  // the form's window clips its children out.
  RedrawWindow(top_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32Window::MirrorNative(const TControl& element, Property property) {
  controls_->Mirror(element, property);
}

RECT Win32Window::OuterRect() const {
  TFrameExtents frame = DeviceFrameExtents();
  POINT corner{scale_.ToDevice(form_.Left()), scale_.ToDevice(form_.Top())};
  // Rounding loses pixels: at two pixels per unit a corner at 101 is 50.5 units, and a whole unit
  // maps back to 100 or 102, so each resize could shift the window. While both coordinates still
  // agree with the form, the remembered 101 is used.
  if (corner_known_ && scale_.ToLogical(corner_.x) == form_.Left() &&
      scale_.ToLogical(corner_.y) == form_.Top())
    corner = corner_;
  return {corner.x, corner.y,
          corner.x + frame.left + scale_.ToDevice(form_.ClientWidth()) + frame.right,
          corner.y + frame.top + scale_.ToDevice(form_.ClientHeight()) + frame.bottom};
}

TFrameExtents Win32Window::DeviceFrameExtents() const {
  return FrameOf(StylesFor(params_.border_style, params_.form_style), scale_);
}

TFrameExtents Win32Window::FrameExtents() const {
  TFrameExtents frame = DeviceFrameExtents();
  return {scale_.ToLogical(frame.left), scale_.ToLogical(frame.top), scale_.ToLogical(frame.right),
          scale_.ToLogical(frame.bottom)};
}

void Win32Window::Activate() { SetForegroundWindow(top_); }

void Win32Window::CloseRequested() { form_.UserClose(); }

void Win32Window::Rebuild(const TCreateParams& params) {
  // The window is restyled in place rather than destroyed and made anew: it keeps its children,
  // its place in the owner chain, and the input under way in its window procedure.
  params_ = params;
  WindowStyles styles = StylesFor(params.border_style, params.form_style);
  // Writing GWL_STYLE replaces every bit and StylesFor never sets WS_VISIBLE, so a shown window
  // has to carry it over.
  LONG_PTR visible = GetWindowLongPtrW(top_, GWL_STYLE) & WS_VISIBLE;
  // The frame is computed from params_, which therefore has to be assigned first.
  RECT outer = OuterRect();
  ++own_moves_;
  SetWindowLongPtrW(top_, GWL_STYLE, static_cast<LONG_PTR>(styles.style) | visible);
  // WS_EX_TOPMOST changes only through SetWindowPos: a new style without stay-on-top leaves the
  // topmost layer, as a window made anew would.
  SetWindowLongPtrW(top_, GWL_EXSTYLE, static_cast<LONG_PTR>(styles.ex_style & ~WS_EX_TOPMOST));
  SetWindowTextW(top_, Widen(params.caption).c_str());
  HWND layer = (styles.ex_style & WS_EX_TOPMOST) != 0 ? HWND_TOPMOST : HWND_NOTOPMOST;
  corner_ = {outer.left, outer.top};
  corner_known_ = true;
  // SWP_FRAMECHANGED makes the system apply the styles written above to the frame.
  SetWindowPos(top_, layer, outer.left, outer.top, outer.right - outer.left,
               outer.bottom - outer.top, SWP_FRAMECHANGED | SWP_NOACTIVATE);
  --own_moves_;
  RefreshAll();
}

void Win32Window::ShowWindow() {
  platform_.WindowShown(*this);
  ::ShowWindow(top_, SW_SHOW);
  SetForegroundWindow(top_);
  accessible_->Schedule();
}

void Win32Window::HideWindow() {
  ::ShowWindow(top_, SW_HIDE);
  SetHovered(nullptr);
  platform_.WindowHidden(*this);
  accessible_->Schedule();
}

void Win32Window::PlaceInTopmostLayer() {
  SetWindowPos(top_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

void Win32Window::ApplyFormBounds() {
  RECT outer = OuterRect();
  corner_ = {outer.left, outer.top};
  corner_known_ = true;
  ++own_moves_;
  SetWindowPos(top_, nullptr, outer.left, outer.top, outer.right - outer.left,
               outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
  --own_moves_;
}

void Win32Window::WindowMoved() {
  // Passes on only moves of a finished, visible window that none of our own placement calls
  // caused.
  if (!ready_ || own_moves_ > 0 || IsWindowVisible(top_) == FALSE) return;
  RECT r;
  GetWindowRect(top_, &r);
  corner_ = {r.left, r.top};
  corner_known_ = true;
  int left = scale_.ToLogical(r.left);
  int top = scale_.ToLogical(r.top);
  // A move too small to change the rounded position updates corner_ but does not reach the form.
  if (left != form_.Left() || top != form_.Top()) form_.NativeMoved(left, top);
}

void Win32Window::ApplyFormCaption() { SetWindowTextW(top_, Widen(form_.Caption()).c_str()); }

void Win32Window::AccessibleChanged() {
  if (!platform_.Holding()) {
    accessible_->Schedule();
    return;
  }
  // Several changes during one hold collapse into a single announcement.
  announce_held_ = true;
  platform_.Held(*this);
}

void Win32Window::ShowHeld() {
  painting_->PaintHeld();
  // The flag is cleared before the call, so a change held during the announcement stays marked for
  // the next one.
  if (std::exchange(announce_held_, false)) accessible_->Announce();
}

void Win32Window::ApplyFormColor() { InvalidateRect(top_, nullptr, FALSE); }

void Win32Window::ApplyFormEnabled() { EnableWindow(top_, form_.Enabled()); }

void Win32Window::RepaintDrawn(const TControl& element) {
  if (!platform_.Holding()) {
    RefreshDrawn(&element);
    return;
  }
  // The platform is told as well, so that it knows this window has something held.
  painting_->RefreshDrawn(&element, true);
  platform_.Held(*this);
}

void Win32Window::DrawnMoved(const TControl& element) {
  hints_->MoveDrawn(HandleOf(element.Parent()), ToolId(form_, element), RectOf(element, scale_));
}

}  // namespace kirametoro
