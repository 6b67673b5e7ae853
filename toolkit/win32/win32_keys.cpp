// The keyboard on Windows: key messages mapped to the form's keys, and the system's focus put
// where the form says.
#include <optional>
#include <utility>

#include "toolkit/win32/win32_window.h"

namespace kirametoro {

namespace {

std::optional<TKey> ToolkitKey(WPARAM virtual_key) {
  switch (virtual_key) {
    case VK_TAB:
      return (GetKeyState(VK_SHIFT) & 0x8000) != 0 ? TKey::BackTab : TKey::Tab;
    case VK_LEFT:
      return TKey::Left;
    case VK_RIGHT:
      return TKey::Right;
    case VK_UP:
      return TKey::Up;
    case VK_DOWN:
      return TKey::Down;
    case VK_SPACE:
      return TKey::Space;
    case VK_RETURN:  // the keypad's Enter too
      return TKey::Enter;
    case VK_ESCAPE:
      return TKey::Escape;
    case VK_BACK:
      return TKey::Backspace;
    default:
      if (virtual_key >= '0' && virtual_key <= '9') {
        return DigitKey(static_cast<int>(virtual_key - '0'));
      }
      if (virtual_key >= VK_NUMPAD0 && virtual_key <= VK_NUMPAD9) {
        return DigitKey(static_cast<int>(virtual_key - VK_NUMPAD0));
      }
      return std::nullopt;
  }
}

}  // namespace

bool Win32Window::KeyMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_KEYDOWN: {
      std::optional<TKey> key = ToolkitKey(wparam);
      // Bit 30: the key was already down, so this is the system's repeat of a held key.
      key_taken_ = key && form_.Input().KeyDown(*key, (lparam & (1 << 30)) != 0);
      return key_taken_;
    }
    case WM_KEYUP: {
      std::optional<TKey> key = ToolkitKey(wparam);
      return key && form_.Input().KeyUp(*key);
    }
    case WM_CHAR:
      // The character of a key the form took: a control would beep at it or type it.
      return std::exchange(key_taken_, false) || wparam == L'\t';
    default:
      return false;
  }
}

void Win32Window::ApplyFocus() {
  // Only the active window has the focus; its activation puts it back.
  if (GetActiveWindow() != top_) return;
  // The focused control shows its mark from the first showing on, as the form says. Windows
  // hides the marks until a dialog's keys show them, and this window has no dialog manager.
  if ((SendMessageW(top_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0) {
    SendMessageW(top_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  }
  const TControl* focused = form_.Input().Focused();
  HWND target = focused != nullptr ? HandleOf(focused) : top_;
  if (GetFocus() != target) SetFocus(target);
}

}  // namespace kirametoro
