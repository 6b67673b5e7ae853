#include "toolkit/win32/win32_window.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>

#include "toolkit/native_kinds.h"
#include "toolkit/win32/win32_hints.h"
#include "toolkit/win32/win32_platform.h"
#include "toolkit/win32/win32_text.h"
#include "toolkit/win32/win32_window_class.h"

namespace kirametoro {

namespace {

RECT RectOf(const TControl& element) {
  return {element.Left(), element.Top(), element.Left() + element.Width(),
          element.Top() + element.Height()};
}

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
  hints_ =
      std::make_unique<Win32Hints>(top_, platform.Instance(), platform.Gdi().Font(form.Font()));
  CreateElements();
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
    HWND child = CreateChild(element, parent, links_.back().get());
    handles_[&element] = child;
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EnableWindow(child, element.Enabled());
    if (element.Kind() != ControlKind::Panel) {
      SendMessageW(child, WM_SETFONT,
                   reinterpret_cast<WPARAM>(platform_.Gdi().Font(element.Font())), FALSE);
      SetWindowSubclass(child, &Win32Window::ControlProcedure, 1,
                        reinterpret_cast<DWORD_PTR>(links_.back().get()));
      hints_->AddControl(parent, child);
    }
    if (element.Visible()) ::ShowWindow(child, SW_SHOWNA);
  }
}

HWND Win32Window::CreateChild(TControl& element, HWND parent, Link* link) {
  const DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
  RECT r = RectOf(element);
  int w = r.right - r.left;
  int h = r.bottom - r.top;
  HINSTANCE instance = platform_.Instance();
  return VisitNative(
      element,
      Overloaded{
          [&](TPanel& /*panel*/) {
            return CreateWindowExW(0, kPanelClass, L"", child | WS_CLIPCHILDREN, r.left, r.top, w,
                                   h, parent, nullptr, instance, link);
          },
          [&](TEdit& edit) {
            // A flat 1-pixel border: WS_BORDER, not the sunken client edge.
            DWORD style = child | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
            if (edit.ReadOnly()) style |= ES_READONLY;
            if (edit.TabStop()) style |= WS_TABSTOP;
            HWND box = CreateWindowExW(0, WC_EDITW, Widen(edit.Text()).c_str(), style, r.left,
                                       r.top, w, h, parent, nullptr, instance, nullptr);
            SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
            return box;
          },
          [&](TRadioButton& radio) {
            // BS_RADIOBUTTON, not the automatic kind: the form checks and unchecks, by its own
            // rules.
            DWORD style = child | BS_RADIOBUTTON;
            if (radio.TabStop()) style |= WS_TABSTOP;
            HWND button = CreateWindowExW(0, WC_BUTTONW, Widen(radio.Caption()).c_str(), style,
                                          r.left, r.top, w, h, parent, nullptr, instance, nullptr);
            SendMessageW(button, BM_SETCHECK, radio.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
            return button;
          },
          [&](TProgressBar& progress) {
            // The sunken edge the classic control has; not every version of it adds the edge
            // itself.
            HWND bar = CreateWindowExW(WS_EX_STATICEDGE, PROGRESS_CLASSW, L"", child, r.left, r.top,
                                       w, h, parent, nullptr, instance, nullptr);
            // A themed bar ignores the colours: draw it the classic way. No visual style has a
            // class named " " (an empty name would mean the default class list to some systems).
            SetWindowTheme(bar, L" ", L" ");
            ApplyProgress(bar, progress, Property::Progress);
            ApplyProgress(bar, progress, Property::BarColors);
            return bar;
          },
      });
}

HWND Win32Window::HandleOf(const TControl* element) const {
  if (element == nullptr) return top_;
  auto found = handles_.find(element);
  return found != handles_.end() ? found->second : top_;
}

TControl* Win32Window::ElementOfHandle(HWND hwnd) const {
  for (const auto& [element, handle] : handles_) {
    if (handle == hwnd) return const_cast<TControl*>(element);
  }
  return nullptr;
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
}

void Win32Window::HideWindow() {
  ::ShowWindow(top_, SW_HIDE);
  SetHovered(nullptr);
  platform_.WindowHidden(*this);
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

void Win32Window::ApplyFormColor() { InvalidateRect(top_, nullptr, FALSE); }

void Win32Window::ApplyFormEnabled() { EnableWindow(top_, form_.Enabled()); }

void Win32Window::RepaintDrawn(const TControl& element) { RefreshDrawn(&element); }

void Win32Window::DrawnMoved(const TControl& element) {
  hints_->MoveDrawn(HandleOf(element.Parent()), ToolId(form_, element), RectOf(element));
}

void Win32Window::MirrorNative(const TControl& element, Property property) {
  HWND hwnd = HandleOf(&element);
  if (hwnd == top_) return;
  switch (property) {
    case Property::Bounds: {
      RECT r = RectOf(element);
      MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
      break;
    }
    case Property::Visible:
      ::ShowWindow(hwnd, element.Visible() ? SW_SHOWNA : SW_HIDE);
      break;
    case Property::Enabled:
      EnableWindow(hwnd, element.Enabled());
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case Property::Color:
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    case Property::Font:
      SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(platform_.Gdi().Font(element.Font())),
                   TRUE);
      break;
    case Property::Text:
      if (const auto* edit = dynamic_cast<const TEdit*>(&element))
        SetWindowTextW(hwnd, Widen(edit->Text()).c_str());
      break;
    case Property::Caption:
      if (const auto* radio = dynamic_cast<const TRadioButton*>(&element))
        SetWindowTextW(hwnd, Widen(radio->Caption()).c_str());
      break;
    case Property::BevelOuter:
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    case Property::Checked:
      if (const auto* radio = dynamic_cast<const TRadioButton*>(&element))
        SendMessageW(hwnd, BM_SETCHECK, radio->Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case Property::TabStop:
      // The checked button of a group is the one the dialog keys stop at.
      if (const auto* radio = dynamic_cast<const TRadioButton*>(&element)) {
        LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
        style = radio->TabStop() ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP});
        SetWindowLongPtrW(hwnd, GWL_STYLE, style);
      }
      break;
    case Property::Progress:
    case Property::BarColors:
      if (const auto* bar = dynamic_cast<const TProgressBar*>(&element))
        ApplyProgress(hwnd, *bar, property);
      break;
    default:
      break;  // the hint is asked for as the tip shows, the cursor looked up as the pointer moves
  }
}

void Win32Window::ApplyProgress(HWND bar, const TProgressBar& progress, Property property) {
  if (property == Property::BarColors) {
    SendMessageW(bar, PBM_SETBARCOLOR, 0, static_cast<LPARAM>(ToColorRef(progress.BarColor())));
    SendMessageW(bar, PBM_SETBKCOLOR, 0,
                 static_cast<LPARAM>(ToColorRef(progress.BackgroundColor())));
    return;
  }
  SendMessageW(bar, PBM_SETRANGE32, 0, progress.DisplayMax());
  SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(progress.DisplayPosition()), 0);
}

}  // namespace kirametoro
