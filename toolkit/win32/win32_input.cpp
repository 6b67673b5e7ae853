// Window messages of the form, its panels and its system controls: pointer input translated
// into the form's entries, cursors, hover, colours of controls; keys go to win32_keys.
#include "toolkit/win32/win32_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <optional>
#include <utility>

#include "toolkit/paint/native_colors.h"
#include "toolkit/win32/win32_accessible.h"
#include "toolkit/win32/win32_hints.h"
#include "toolkit/win32/win32_platform.h"
#include "toolkit/win32/win32_text.h"
#include "toolkit/win32/win32_window_class.h"

namespace kirametoro {

namespace {

struct ButtonMessage {
  TMouseButton button;
  bool down;
};

std::optional<ButtonMessage> ButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // system controls with double clicks: a second press
      return ButtonMessage{TMouseButton::mbLeft, true};
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      return ButtonMessage{TMouseButton::mbRight, true};
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return ButtonMessage{TMouseButton::mbMiddle, true};
    case WM_LBUTTONUP:
      return ButtonMessage{TMouseButton::mbLeft, false};
    case WM_RBUTTONUP:
      return ButtonMessage{TMouseButton::mbRight, false};
    case WM_MBUTTONUP:
      return ButtonMessage{TMouseButton::mbMiddle, false};
    default:
      return std::nullopt;
  }
}

// Messages of Windows 10 (1607 and later) to a per-monitor DPI-aware window.
constexpr UINT kDpiChanged = 0x02E0;        // WM_DPICHANGED
constexpr UINT kGetDpiScaledSize = 0x02E4;  // WM_GETDPISCALEDSIZE

void TrackLeave(HWND hwnd) {
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
  TrackMouseEvent(&track);
}

}  // namespace

// The one place where pointer input enters the form: form client coordinates in; hit testing,
// click rules and modality are the form's.
void Win32Window::PointerDown(TMouseButton button, POINT client) {
  ShowPointerEffects(form_.Input().PointerDown(button, client.x, client.y));
}

void Win32Window::PointerUp(TMouseButton button, POINT client) {
  ShowPointerEffects(form_.Input().PointerUp(button, client.x, client.y));
}

// The cursor needs nothing here: the system asks for it (WM_SETCURSOR) as the pointer moves.
void Win32Window::ShowPointerEffects(const PointerEffects& effects) {
  effects.ForEachRepaint([this](const TControl& element) { RefreshDrawn(&element); });
}

POINT Win32Window::ClientPoint(HWND source, LPARAM lparam) const {
  POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  MapWindowPoints(source, top_, &point, 1);
  return {scale_.ToLogical(point.x), scale_.ToLogical(point.y)};
}

POINT Win32Window::ScreenToForm(POINT screen) const {
  ScreenToClient(top_, &screen);
  return {scale_.ToLogical(screen.x), scale_.ToLogical(screen.y)};
}

const TControl* Win32Window::ElementUnderCursor() const {
  POINT point;
  GetCursorPos(&point);
  HWND under = WindowFromPoint(point);
  if (under != top_ && !IsChild(top_, under)) return nullptr;
  point = ScreenToForm(point);
  return form_.ControlAt(point.x, point.y);
}

void Win32Window::SetHovered(const TControl* element) {
  ShowPointerEffects(form_.Input().PointerOver(element));
}

bool Win32Window::SetCursorFor(const TControl* container) {
  POINT point;
  GetCursorPos(&point);
  point = ScreenToForm(point);
  bool size_all =
      form_.Input().CursorOver(container, form_.ControlAt(point.x, point.y)) == TCursor::crSizeAll;
  SetCursor(LoadCursorW(nullptr, size_all ? IDC_SIZEALL : IDC_ARROW));
  return true;
}

LRESULT Win32Window::ControlColors(HDC dc, HWND control) {
  TControl* element = ElementOfHandle(control);
  if (element == nullptr) return 0;
  std::optional<NativeColors> colours = SystemControlColors(*element);
  if (!colours) return 0;
  SetTextColor(dc, ToColorRef(colours->text));
  SetBkColor(dc, ToColorRef(colours->ground));
  return reinterpret_cast<LRESULT>(platform_.Gdi().Brush(colours->ground));
}

LRESULT CALLBACK Win32Window::FormProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* link = reinterpret_cast<Link*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // While the form's windows are being made or taken down, the system handles everything.
  if (link == nullptr || !link->window->ready_)
    return DefWindowProcW(hwnd, message, wparam, lparam);
  Win32Window& window = *link->window;
  if (std::optional<LRESULT> answer = window.accessible_->Handle(hwnd, message, wparam, lparam))
    return *answer;
  switch (message) {
    case WM_CLOSE:
      window.CloseRequested();
      return 0;
    case WM_ACTIVATE: {
      if (LOWORD(wparam) == WA_INACTIVE) break;
      window.platform_.WindowActivated(window);
      // The system focuses the window itself; the focus belongs where the form has it.
      LRESULT result = DefWindowProcW(hwnd, message, wparam, lparam);
      window.ApplyFocus();
      return result;
    }
    case WM_WINDOWPOSCHANGED:
      window.WindowMoved();
      break;
    case kDpiChanged:
      window.DpiChanged(LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case kGetDpiScaledSize: {
      // The size the window takes at the new DPI, so the system suggests a place for it.
      DpiScale next(LOWORD(wparam));
      TFrameExtents frame =
          FrameOf(StylesFor(window.params_.border_style, window.params_.form_style), next);
      auto* size = reinterpret_cast<SIZE*>(lparam);
      size->cx = frame.left + next.ToDevice(window.form_.ClientWidth()) + frame.right;
      size->cy = frame.top + next.ToDevice(window.form_.ClientHeight()) + frame.bottom;
      return TRUE;
    }
    case WM_SYSCOMMAND:
      // A form minimises as the application, never on its own.
      if ((wparam & 0xFFF0) == SC_MINIMIZE) {
        window.form_.UserMinimize();
        return 0;
      }
      // The system drops the command for a disabled window; the form decides whether a close
      // reaches it (the main window's does, under the alarm).
      if ((wparam & 0xFFF0) == SC_CLOSE) {
        window.CloseRequested();
        return 0;
      }
      break;
    case WM_SHOWWINDOW:
      // The system hides and shows owned windows with their owner's minimising; the toolkit
      // does that itself.
      if (lparam == SW_PARENTCLOSING || lparam == SW_PARENTOPENING) return 0;
      break;
    default:
      return window.HandleContainerMessage(hwnd, nullptr, message, wparam, lparam);
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK Win32Window::PanelProcedure(HWND hwnd, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* link = reinterpret_cast<Link*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (link == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  Win32Window& window = *link->window;
  if (window.ready_) {
    if (std::optional<LRESULT> answer = window.accessible_->Handle(hwnd, message, wparam, lparam))
      return *answer;
  }
  return window.HandleContainerMessage(hwnd, link->element, message, wparam, lparam);
}

LRESULT Win32Window::HandleContainerMessage(HWND hwnd, const TControl* container, UINT message,
                                            WPARAM wparam, LPARAM lparam) {
  if (!ready_) return DefWindowProcW(hwnd, message, wparam, lparam);
  hints_->Relay(hwnd, message, wparam, lparam);
  if (std::optional<ButtonMessage> button = ButtonOf(message)) {
    POINT client = ClientPoint(hwnd, lparam);
    if (button->down) {
      // The release comes here even off the window, so a press that leaves is no click.
      if (button->button == TMouseButton::mbLeft) SetCapture(hwnd);
      PointerDown(button->button, client);
    } else {
      if (button->button == TMouseButton::mbLeft && GetCapture() == hwnd) ReleaseCapture();
      PointerUp(button->button, client);
    }
    return 0;
  }
  switch (message) {
    case WM_MOUSEMOVE: {
      if (moving_ && hwnd == top_) {
        FollowPointer();
        return 0;
      }
      POINT client = ClientPoint(hwnd, lparam);
      SetHovered(form_.ControlAt(client.x, client.y));
      TrackLeave(hwnd);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the pointer: the move is over without a release.
      if (hwnd == top_ && reinterpret_cast<HWND>(lparam) != top_) moving_ = false;
      break;
    case WM_MOUSELEAVE:
      // Also sent on the way into a child window; what lies under the pointer now decides.
      if (GetCapture() != hwnd) SetHovered(ElementUnderCursor());
      return 0;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wparam) == hwnd && LOWORD(lparam) == HTCLIENT)
        return SetCursorFor(container);
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      if (KeyMessage(message, wparam, lparam)) return 0;
      break;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills every pixel
    case WM_PAINT:
      Paint(hwnd, container);
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return ControlColors(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_NOTIFY:
      if (Win32Hints::IsTextRequest(lparam)) {
        // Whichever tool asks, the form says whose hint shows where the pointer is: the tool of
        // an element beneath another (the bevel under the strip's time) must not show through.
        POINT point;
        GetCursorPos(&point);
        point = ScreenToForm(point);
        const TControl* element = form_.Input().HintAt(point.x, point.y);
        hints_->Answer(lparam, element != nullptr ? element->Hint() : std::string());
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK Win32Window::ControlProcedure(HWND hwnd, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
  auto* link = reinterpret_cast<Link*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (link == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    // The control's own procedure takes its window back for its last message.
    WNDPROC own = link->control_procedure;
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return CallWindowProcW(own, hwnd, message, wparam, lparam);
  }
  if (!link->window->ready_) return ControlOwnProcedure(hwnd, message, wparam, lparam);
  return link->window->HandleControlMessage(hwnd, *link->element, message, wparam, lparam);
}

LRESULT Win32Window::ControlOwnProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* link = reinterpret_cast<Link*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return CallWindowProcW(link->control_procedure, hwnd, message, wparam, lparam);
}

LRESULT Win32Window::HandleControlMessage(HWND hwnd, TControl& element, UINT message, WPARAM wparam,
                                          LPARAM lparam) {
  // An edit box keeps its own pointer handling (focus, caret) after the form has heard of the
  // press; radio buttons and the progress bar leave everything to the form.
  const bool own_handling = element.Kind() == ControlKind::Edit;
  hints_->Relay(hwnd, message, wparam, lparam);
  if (std::optional<ButtonMessage> button = ButtonOf(message)) {
    POINT client = ClientPoint(hwnd, lparam);
    if (button->down) {
      if (!own_handling && button->button == TMouseButton::mbLeft) SetCapture(hwnd);
      PointerDown(button->button, client);
    } else {
      if (!own_handling && button->button == TMouseButton::mbLeft && GetCapture() == hwnd)
        ReleaseCapture();
      PointerUp(button->button, client);
    }
    return own_handling ? ControlOwnProcedure(hwnd, message, wparam, lparam) : 0;
  }
  switch (message) {
    case WM_MOUSEMOVE:
      SetHovered(&element);
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      if (KeyMessage(message, wparam, lparam)) return 0;
      break;
    default:
      break;
  }
  return ControlOwnProcedure(hwnd, message, wparam, lparam);
}

bool Win32Window::LeftButtonHeld() const {
  // A release already queued, or one the system has seen but not yet queued, ends the press.
  MSG release;
  if (PeekMessageW(&release, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE) != 0) return false;
  int left_button = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
  return (GetAsyncKeyState(left_button) & 0x8000) != 0;
}

// The window moves itself rather than through the system's move loop, which under an X window
// manager starts only when the manager hears of it: a quick tap's release may be past by then,
// and the window would follow the pointer with no button held. Holding the pointer here, the
// release always comes back to the form, and the form ends the move.
bool Win32Window::StartSystemMove() {
  RECT frame;
  GetWindowRect(top_, &frame);
  DWORD at = GetMessagePos();
  grab_ = {GET_X_LPARAM(at) - frame.left, GET_Y_LPARAM(at) - frame.top};
  SetCapture(top_);
  moving_ = true;
  return true;
}

void Win32Window::FollowPointer() {
  DWORD at = GetMessagePos();
  SetWindowPos(top_, nullptr, GET_X_LPARAM(at) - grab_.x, GET_Y_LPARAM(at) - grab_.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::EndSystemMove() {
  if (std::exchange(moving_, false) && GetCapture() == top_) ReleaseCapture();
}

}  // namespace kirametoro
