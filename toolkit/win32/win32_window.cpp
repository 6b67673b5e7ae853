#include "toolkit/win32/win32_window.h"

#include <commctrl.h>

#include <algorithm>

#include "toolkit/win32/win32_accessible.h"
#include "toolkit/win32/win32_controls.h"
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
    if (all[i].get() == &element) return i + 1;
  }
  return 0;
}

}  // namespace

Win32Window::Win32Window(Win32Platform& platform, TForm& form, const TCreateParams& params)
    : platform_(platform), form_(form), params_(params) {
  WindowStyles styles = StylesFor(params.border_style, params.form_style);
  RECT outer = OuterRect();
  links_.push_back(std::make_unique<Link>(Link{this, nullptr}));
  // Owned by the application window: no taskbar entry of its own, and always above its owner.
  top_ = CreateWindowExW(
      styles.ex_style, FormClassName(params.window_class_style), Widen(params.caption).c_str(),
      styles.style, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
      platform.ApplicationWindow(), nullptr, platform.Instance(), links_.back().get());
  controls_ = std::make_unique<Win32Controls>(platform, top_);
  painting_ = std::make_unique<Win32Painting>(platform, form, *controls_);
  hints_ =
      std::make_unique<Win32Hints>(top_, platform.Instance(), platform.Gdi().Font(form.Font()));
  CreateElements();
  accessible_ = std::make_unique<Win32Accessibility>(form, top_);
  platform_.WindowCreated(*this);
  ready_ = true;
}

Win32Window::~Win32Window() {
  ready_ = false;
  platform_.WindowDestroyed(*this);
  hints_.reset();
  if (top_ != nullptr) DestroyWindow(top_);
}

void Win32Window::CreateElements() {
  // Description order; each child is raised above the ones before it.
  for (const auto& owned : form_.Elements()) {
    TControl& element = *owned;
    HWND parent = HandleOf(element.Parent());
    if (!element.HasNativeWindow()) {
      hints_->AddDrawn(parent, ToolId(form_, element), RectOf(element));
      continue;
    }
    links_.push_back(std::make_unique<Link>(Link{this, &element}));
    HWND child = controls_->Create(element, parent, links_.back().get());
    if (element.Kind() != ControlKind::Panel) {
      Link& link = *links_.back();
      SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&link));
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
  RedrawWindow(top_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32Window::MirrorNative(const TControl& element, Property property) {
  controls_->Mirror(element, property);
}

RECT Win32Window::OuterRect() const {
  TFrameExtents frame = FrameExtents();
  int left = form_.Left();
  int top = form_.Top();
  return {left, top, left + frame.left + form_.ClientWidth() + frame.right,
          top + frame.top + form_.ClientHeight() + frame.bottom};
}

TFrameExtents Win32Window::FrameExtents() const {
  return FrameOf(StylesFor(params_.border_style, params_.form_style));
}

bool Win32Window::TakesActivation() const {
  return IsWindowVisible(top_) != FALSE && IsWindowEnabled(top_) != FALSE;
}

void Win32Window::Activate() { SetForegroundWindow(top_); }

void Win32Window::CloseRequested() { form_.UserClose(); }

void Win32Window::Rebuild(const TCreateParams& params) {
  // The window is restyled in place rather than destroyed and made anew: it keeps its children,
  // its place in the owner chain, and the input under way in its window procedure.
  params_ = params;
  WindowStyles styles = StylesFor(params.border_style, params.form_style);
  LONG_PTR visible = GetWindowLongPtrW(top_, GWL_STYLE) & WS_VISIBLE;
  RECT outer = OuterRect();
  ++own_moves_;
  SetWindowLongPtrW(top_, GWL_STYLE, static_cast<LONG_PTR>(styles.style) | visible);
  // WS_EX_TOPMOST changes only through SetWindowPos: a new style without stay-on-top leaves the
  // topmost layer, as a window made anew would.
  SetWindowLongPtrW(top_, GWL_EXSTYLE, static_cast<LONG_PTR>(styles.ex_style & ~WS_EX_TOPMOST));
  SetWindowTextW(top_, Widen(params.caption).c_str());
  HWND layer = (styles.ex_style & WS_EX_TOPMOST) != 0 ? HWND_TOPMOST : HWND_NOTOPMOST;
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
  ++own_moves_;
  SetWindowPos(top_, nullptr, outer.left, outer.top, outer.right - outer.left,
               outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
  --own_moves_;
}

void Win32Window::WindowMoved() {
  if (!ready_ || own_moves_ > 0 || IsWindowVisible(top_) == FALSE) return;
  RECT r;
  GetWindowRect(top_, &r);
  if (r.left != form_.Left() || r.top != form_.Top()) form_.NativeMoved(r.left, r.top);
}

void Win32Window::ApplyFormCaption() { SetWindowTextW(top_, Widen(form_.Caption()).c_str()); }

void Win32Window::AccessibleChanged() { accessible_->Schedule(); }

void Win32Window::ApplyFormColor() { InvalidateRect(top_, nullptr, FALSE); }

void Win32Window::ApplyFormEnabled() { EnableWindow(top_, form_.Enabled()); }

void Win32Window::RepaintDrawn(const TControl& element) { RefreshDrawn(&element); }

void Win32Window::DrawnMoved(const TControl& element) {
  hints_->MoveDrawn(HandleOf(element.Parent()), ToolId(form_, element), RectOf(element));
}

}  // namespace kirametoro
