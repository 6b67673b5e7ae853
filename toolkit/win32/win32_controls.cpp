#include "toolkit/win32/win32_controls.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <stdexcept>

#include "toolkit/win32/win32_platform.h"
#include "toolkit/win32/win32_text.h"
#include "toolkit/win32/win32_window_class.h"

namespace kirametoro {

RECT RectOf(const TControl& element, const DpiScale& scale) {
  TRect r = scale.ToDevice(element.BoundsRect());
  return {r.left, r.top, r.left + r.width, r.top + r.height};
}

HFONT Win32Controls::FontOf(const TControl& element) const {
  return platform_.Gdi().Font(scale_.ToDevice(element.Font()));
}

void Win32Controls::Rescale() {
  for (const auto& [element, handle] : handles_) {
    Mirror(*element, Property::Bounds);
    if (!element->IsContainer()) Mirror(*element, Property::Font);
  }
}

HWND Win32Controls::Create(TControl& element, HWND parent, void* link) {
  HWND child = Make(element, parent, link);
  handles_[&element] = child;
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EnableWindow(child, element.Enabled());
  if (!element.IsContainer()) {
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(element)), FALSE);
  }
  return child;
}

HWND Win32Controls::Make(TControl& element, HWND parent, void* link) {
  const DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
  RECT r = RectOf(element, scale_);
  int w = r.right - r.left;
  int h = r.bottom - r.top;
  HINSTANCE instance = platform_.Instance();
  switch (element.Kind()) {
    case ControlKind::Panel:
      return CreateWindowExW(0, kPanelClass, L"", child | WS_CLIPCHILDREN, r.left, r.top, w, h,
                             parent, nullptr, instance, link);
    case ControlKind::Edit: {
      const auto& edit = static_cast<const TEdit&>(element);
      // A flat 1-pixel border: WS_BORDER, not the sunken client edge.
      DWORD style = child | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
      if (edit.ReadOnly()) style |= ES_READONLY;
      if (edit.TabStop()) style |= WS_TABSTOP;
      HWND box = CreateWindowExW(0, WC_EDITW, Widen(edit.Text()).c_str(), style, r.left, r.top, w,
                                 h, parent, nullptr, instance, nullptr);
      SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
      return box;
    }
    case ControlKind::RadioButton: {
      const auto& radio = static_cast<const TRadioButton&>(element);
      // BS_RADIOBUTTON, not the automatic kind: the form checks and unchecks, by its own rules.
      DWORD style = child | BS_RADIOBUTTON;
      if (radio.TabStop()) style |= WS_TABSTOP;
      HWND button = CreateWindowExW(0, WC_BUTTONW, Widen(radio.Caption()).c_str(), style, r.left,
                                    r.top, w, h, parent, nullptr, instance, nullptr);
      SendMessageW(button, BM_SETCHECK, radio.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
      return button;
    }
    case ControlKind::ProgressBar: {
      // The sunken edge the classic control has; not every version of it adds the edge itself.
      HWND bar = CreateWindowExW(WS_EX_STATICEDGE, PROGRESS_CLASSW, L"", child, r.left, r.top, w, h,
                                 parent, nullptr, instance, nullptr);
      // A themed bar ignores the colours: draw it the classic way. No visual style has a class
      // named " " (an empty name would mean the default class list to some systems).
      SetWindowTheme(bar, L" ", L" ");
      const auto& progress = static_cast<const TProgressBar&>(element);
      ApplyProgress(bar, progress, Property::Progress);
      ApplyProgress(bar, progress, Property::BarColors);
      return bar;
    }
    default:
      throw std::logic_error("a drawn element has no native window");
  }
}

HWND Win32Controls::HandleOf(const TControl* element) const {
  if (element == nullptr) return top_;
  auto found = handles_.find(element);
  return found != handles_.end() ? found->second : top_;
}

// Walks the entries, as the map is keyed by element. The form's own window is not among them and
// gives null.
TControl* Win32Controls::ElementOf(HWND hwnd) const {
  for (const auto& [element, handle] : handles_) {
    if (handle == hwnd) return const_cast<TControl*>(element);
  }
  return nullptr;
}

void Win32Controls::Mirror(const TControl& element, Property property) {
  HWND hwnd = HandleOf(&element);
  if (hwnd == top_) return;
  switch (property) {
    case Property::Bounds: {
      RECT r = RectOf(element, scale_);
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
      SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(element)), TRUE);
      break;
    case Property::Text:
    case Property::Caption:
      SetWindowTextW(hwnd, Widen(element.Text()).c_str());
      break;
    case Property::BevelOuter:
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    case Property::Checked:
      if (const auto* radio = As<TRadioButton>(&element))
        SendMessageW(hwnd, BM_SETCHECK, radio->Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case Property::TabStop:
      // The checked button of a group is the one the dialog keys stop at.
      if (const auto* radio = As<TRadioButton>(&element)) {
        LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
        style = radio->TabStop() ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP});
        SetWindowLongPtrW(hwnd, GWL_STYLE, style);
      }
      break;
    case Property::Progress:
    case Property::BarColors:
      if (const auto* bar = As<TProgressBar>(&element)) ApplyProgress(hwnd, *bar, property);
      break;
    default:
      break;  // the hint is asked for as the tip shows, the cursor looked up as the pointer moves
  }
}

void Win32Controls::ApplyProgress(HWND bar, const TProgressBar& progress, Property property) {
  if (property == Property::BarColors) {
    SendMessageW(bar, PBM_SETBARCOLOR, 0, static_cast<LPARAM>(ToColorRef(progress.BarColor())));
    SendMessageW(bar, PBM_SETBKCOLOR, 0,
                 static_cast<LPARAM>(ToColorRef(progress.BackgroundColor())));
    return;
  }
  // In the bar's own pixels: a position it already shows is then no message that repaints it.
  RECT client{};
  GetClientRect(bar, &client);
  const TProgressBar::PixelFill fill = progress.FillIn(client.right - client.left);
  SendMessageW(bar, PBM_SETRANGE32, 0, fill.max);
  SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(fill.position), 0);
}

}  // namespace kirametoro
