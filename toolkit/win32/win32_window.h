// One form's native side: a top-level window whose client area is the form's client area, a
// child window per panel and per system control (edit box, radio button, progress bar), and
// the drawn elements painted by their container. It mirrors the form's properties and turns
// window messages into the form's input entries; the form decides what they mean.
#pragma once

#include "toolkit/win32/win32_api.h"

#include <memory>
#include <string>
#include <vector>

#include "toolkit/dpi_scale.h"
#include "toolkit/form.h"
#include "toolkit/platform.h"
#include "toolkit/win32/win32_paint.h"

namespace kirametoro {

class Win32Platform;
class Win32Controls;
class Win32Hints;
class Win32Accessibility;
class Win32Painting;

class Win32Window : public NativeWindow {
 public:
  Win32Window(Win32Platform& platform, TForm& form, const TCreateParams& params);
  ~Win32Window() override;

  // --- NativeWindow ---
  void Rebuild(const TCreateParams& params) override;
  // The main window: the one that belongs to no other.
  bool IsMain() const { return params_.owner == nullptr; }
  void ShowWindow() override;
  void HideWindow() override;
  // HWND_TOPMOST.
  void PlaceInTopmostLayer() override;
  // Windows takes a modal showing from the disabled windows around it: nothing more to tell.
  void SetModal(bool /*modal*/) override {}
  // The button's state now (GetAsyncKeyState, buttons as the user swapped them), unless its
  // release is already queued.
  bool LeftButtonHeld() const override;
  // The window holds the pointer (SetCapture) and follows it itself until the release.
  bool StartSystemMove() override;
  void EndSystemMove() override;
  // Computed from the window's styles, as the system frames them at the window's DPI, in the
  // form's units.
  TFrameExtents FrameExtents() const override;
  void ApplyFormCaption() override;
  void ApplyFormBounds() override;
  void ApplyFormColor() override;
  void ApplyFormEnabled() override;
  void ApplyFocus() override;  // win32_keys.cpp
  void RefreshAll() override;
  void MirrorNative(const TControl& element, Property property) override;
  void RepaintDrawn(const TControl& element) override;
  void DrawnMoved(const TControl& element) override;
  // The cursor is looked up as the pointer moves.
  void DrawnCursorChanged(const TControl& /*element*/) override {}
  void AccessibleChanged() override;
  // The repaints and the announcement held while the timers ticked.
  void ShowHeld();

  HWND Handle() const { return top_; }
  TForm& Form() const { return form_; }
  void Activate();
  // The close button, Alt+F4, or "close" on the taskbar entry.
  void CloseRequested();

  // Window procedures of the form class and the panel class (win32_input.cpp).
  static LRESULT CALLBACK FormProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK PanelProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  // What a window of ours stands for: the form itself (element null), a panel, or a control.
  struct Link {
    Win32Window* window;
    TControl* element;
    WNDPROC control_procedure = nullptr;  // a system control's own, which ours goes ahead of
  };

  // --- Creation and mirroring (win32_window.cpp) ---
  void CreateElements();
  // Where the window's frame goes on the screen, in device pixels.
  RECT OuterRect() const;
  TFrameExtents DeviceFrameExtents() const;
  // The monitor's DPI changed (WM_DPICHANGED): everything is laid out again at the new one, the
  // window where the system suggests.
  void DpiChanged(int dpi, const RECT& suggested);
  // The window's icons at the sizes the system asks for at its DPI.
  void ApplyIcons();
  HWND HandleOf(const TControl* element) const;  // the form's window for null
  TControl* ElementOfHandle(HWND hwnd) const;

  // --- Input (win32_input.cpp) ---
  // Ahead of a system control's own procedure (the window procedure replaced, the link in
  // GWLP_USERDATA): a comctl32 subclass would look itself up for every message, which under
  // Wine is a call to the server.
  static LRESULT CALLBACK ControlProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT ControlOwnProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleContainerMessage(HWND hwnd, const TControl* container, UINT message, WPARAM wparam,
                                 LPARAM lparam);
  LRESULT HandleControlMessage(HWND hwnd, TControl& element, UINT message, WPARAM wparam,
                               LPARAM lparam);
  void PointerDown(TMouseButton button, POINT client);
  void PointerUp(TMouseButton button, POINT client);
  // Repaints what a pointer entry says looks different.
  void ShowPointerEffects(const PointerEffects& effects);
  // A pointer position of a message to `source`, in the form's client coordinates.
  POINT ClientPoint(HWND source, LPARAM lparam) const;
  // A point on the screen, in the form's client coordinates.
  POINT ScreenToForm(POINT screen) const;
  const TControl* ElementUnderCursor() const;
  void SetHovered(const TControl* element);
  bool SetCursorFor(const TControl* container);
  LRESULT ControlColors(HDC dc, HWND control);
  void WindowMoved();
  // While a move lasts the window follows the pointer, holding it where the press took it.
  void FollowPointer();

  // --- Keyboard (win32_keys.cpp) ---
  // A key message the form took: the window leaves it alone.
  bool KeyMessage(UINT message, WPARAM wparam, LPARAM lparam);

  // --- Painting (win32_paint.cpp) ---
  void Paint(HWND hwnd, const TControl* container) { painting_->Paint(hwnd, container); }
  void RefreshDrawn(const TControl* element) { painting_->RefreshDrawn(element); }

  Win32Platform& platform_;
  TForm& form_;
  TCreateParams params_;
  HWND top_ = nullptr;
  // The form's design at the DPI of the monitor the window is on: geometry and fonts go out
  // through it, pointer positions come back through it.
  DpiScale scale_;
  // The frame's corner in device pixels where it was last put or seen: the form's position maps
  // back to it, not to a pixel beside it, while the form's position is unchanged.
  POINT corner_{};
  bool corner_known_ = false;
  HICON icons_[2] = {nullptr, nullptr};  // small, big
  std::vector<std::unique_ptr<Link>> links_;
  std::unique_ptr<Win32Controls> controls_;  // panels and system controls
  std::unique_ptr<Win32Painting> painting_;
  std::unique_ptr<Win32Hints> hints_;
  std::unique_ptr<Win32Accessibility> accessible_;
  bool ready_ = false;      // every child exists
  int own_moves_ = 0;       // our own SetWindowPos calls: their moves are no user moves
  bool moving_ = false;     // the user moves the window: it holds the pointer
  POINT grab_{};            // the pointer's offset from the window's corner in a move
  bool key_taken_ = false;  // the form took the last key that went down: not its character
  bool announce_held_ = false;
};

}  // namespace kirametoro
