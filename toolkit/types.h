// Small value types shared by the elements, the forms and the platforms.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace kirametoro {

// Stores `value` in `field` and says whether that changed it: a setter given the value a property
// already has does nothing and tells nobody.
template <class T, class V>
bool Assign(T& field, V&& value) {
  if (field == value) return false;
  field = std::forward<V>(value);
  return true;
}

class NativeWindow;

class TObject {
 public:
  virtual ~TObject() = default;
};

// 24-bit RGB as 0xRRGGBB. System colours live above that range and are resolved by the platform.
using TColor = std::uint32_t;
inline constexpr TColor clYellow = 0xFFFF00;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clNavy = 0x000080;
inline constexpr TColor clAqua = 0x00FFFF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clTeal = 0x008080;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSystemFlag = 0x80000000;
// System colours by role, numbered as the system numbers them.
inline constexpr TColor clWindowFrame = clSystemFlag | 6;
inline constexpr TColor clWindowText = clSystemFlag | 8;
inline constexpr TColor clBtnFace = clSystemFlag | 15;
inline constexpr TColor clBtnShadow = clSystemFlag | 16;
inline constexpr TColor clGrayText = clSystemFlag | 17;
inline constexpr TColor clBtnHighlight = clSystemFlag | 20;
inline constexpr TColor cl3DDkShadow = clSystemFlag | 21;
inline constexpr TColor cl3DLight = clSystemFlag | 22;
inline constexpr bool IsSystemColor(TColor color) { return (color & clSystemFlag) != 0; }

struct TFont {
  std::string name;
  int size = 12;  // character height in pixels
  TColor color = clWindowText;
  bool bold = false;
  bool operator==(const TFont&) const = default;
};

enum class TCursor { crDefault, crSizeAll };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
// How a speed button looks: enabled or not, and under the pointer or pressed (the form decides).
struct TButtonState {
  bool enabled = true;
  bool hot = false;      // the pointer is over it (a flat button shows its border)
  bool down = false;     // pressed with the pointer over it
  bool focused = false;  // shows the dotted focus mark
};
// The keys the toolkit acts on; a platform maps its own key codes to these (BackTab: Shift+Tab;
// the digits of the main row and of the keypad alike). None: a key handler took the key.
enum class TKey {
  None,
  Tab,
  BackTab,
  Left,
  Right,
  Up,
  Down,
  Space,
  Enter,
  Escape,
  Backspace,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
};
inline constexpr TKey DigitKey(int digit) {
  return static_cast<TKey>(static_cast<int>(TKey::Digit0) + digit);
}
// The digit of a digit key, -1 for any other key.
inline constexpr int DigitOf(TKey key) {
  int digit = static_cast<int>(key) - static_cast<int>(TKey::Digit0);
  return digit >= 0 && digit <= 9 ? digit : -1;
}
struct TShiftState {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};
enum class TAlignment { taLeftJustify, taCenter, taRightJustify };
enum class TBevelShape { bsBox, bsFrame, bsRaised, bsLowered };
enum class TPanelBevel { bvNone, bvLowered, bvRaised };
enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TPosition { poDesigned, poScreenCenter };
enum class TCloseAction { caNone, caHide, caFree };
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrCancel = 2;

struct TRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool Contains(int x, int y) const {
    return x >= left && y >= top && x < left + width && y < top + height;
  }
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const TRect&) const = default;
};

// The smallest rectangle holding both; an empty one adds nothing.
inline TRect United(const TRect& a, const TRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int left = std::min(a.left, b.left);
  const int top = std::min(a.top, b.top);
  const int right = std::max(a.left + a.width, b.left + b.width);
  const int bottom = std::max(a.top + a.height, b.top + b.height);
  return {left, top, right - left, bottom - top};
}

struct TSize {
  int width = 0;
  int height = 0;
  bool operator==(const TSize&) const = default;
};

// The border a window manager or the system draws around a client area.
struct TFrameExtents {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const TFrameExtents&) const = default;
};

// The version information the drop-shadow test reads; all zero when it cannot be read.
struct TOsVersion {
  int platform_id = 0;
  int major = 0;
  int minor = 0;
};

// The window class style CS_DROPSHADOW, under a name of the toolkit's own: windows.h defines
// CS_DROPSHADOW as a macro.
inline constexpr std::uint32_t kCsDropShadow = 0x00020000;

// What a window is created from; a form's creation hook may change it in place.
struct TCreateParams {
  std::string caption;
  std::uint32_t window_class_style = 0;
  TBorderStyle border_style = TBorderStyle::bsSizeable;
  TFormStyle form_style = TFormStyle::fsNormal;
  TRect bounds;  // outer bounds on the screen
  // The window this one belongs to, the main window's for every other form: it stays above its
  // owner, is minimised with it and has no taskbar entry of its own. Null for the main window,
  // which a platform knows by that alone.
  NativeWindow* owner = nullptr;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
// A key the focused element does not use; the handler sets Key to TKey::None where it acts on it.
using TKeyEvent = std::function<void(TObject* Sender, TKey& Key)>;

}  // namespace kirametoro
