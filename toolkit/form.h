// A top-level window declared by a form description: elements are added in description order,
// then the native window is created, then OnCreate runs.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "time/date_time.h"
#include "toolkit/control.h"
#include "toolkit/form_input.h"
#include "toolkit/monitors.h"
#include "toolkit/timer.h"
#include "toolkit/types.h"

namespace kirametoro {

class TApplication;
class NativeWindow;

class TForm : public TObject {
 public:
  TForm(TApplication& application, std::string name);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  const std::string& Name() const { return name_; }
  TApplication& Application() const { return application_; }

  // --- Properties ---
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // A change of border style or form style rebuilds the native window; a shown window is then
  // shown anew, which runs OnShow again.
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle style);
  TFormStyle FormStyle() const { return form_style_; }
  void SetFormStyle(TFormStyle style);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }  // read at the first showing
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  void SetFont(TFont font);

  int ClientWidth() const { return client_width_; }
  void SetClientWidth(int width);
  int ClientHeight() const { return client_height_; }
  void SetClientHeight(int height);
  // Outer geometry on the screen: the client area with the border of the current style.
  int Left() const { return left_; }
  void SetLeft(int left);
  int Top() const { return top_; }
  void SetTop(int top);
  int Width() const;
  int Height() const;
  // Left, top, width and height together.
  TRect BoundsRect() const { return {left_, top_, Width(), Height()}; }

  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  // A screen reader announces the form as an alert the moment it shows, its caption as the
  // message.
  bool AccessibleAlert() const { return accessible_alert_; }
  void SetAccessibleAlert(bool alert) { accessible_alert_ = alert; }  // fixed at creation
  void SetEnabled(bool enabled);

  // --- Showing and closing ---
  void Show();
  void Hide();
  // Shows the form above the others and runs a nested loop until it closes; the program's other
  // windows take no input meanwhile. The form is hidden, not destroyed, and keeps its position.
  TModalResult ShowModal();
  bool Modal() const { return modal_; }
  // A close request of the program. Runs OnClose unless a modal showing is under way, which
  // then ends in its own loop and runs OnClose there.
  void Close();
  // A close the user asked for (the title bar's button, the keyboard, the window manager, the
  // taskbar): a hidden window ignores it, and so does one disabled under a modal window, except
  // the main window, whose close ends the program (the modal loop then ends without its close
  // handler).
  void UserClose();

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TCloseEvent OnClose;
  // The keys the focused element does not use, once per press: a held key's repeats never
  // reach it.
  TKeyEvent OnKeyDown;

  // --- Native operations the handlers use ---
  void PlaceInTopmostLayer();
  // Lets the user drag the window while the left button stays held. A press whose release is
  // already past (a tap) starts no move, and a release that reaches the window ends the move.
  void StartSystemMove();
  DateTimeValue ClockNow() const;

  // --- Elements ---
  const std::vector<std::unique_ptr<TControl>>& Elements() const { return elements_; }
  const std::vector<std::unique_ptr<TTimer>>& Timers() const { return timers_; }
  // The element that takes the mouse at (x, y) of the client area: native windows above drawn
  // elements, later above earlier, children above their container. Null for the bare form.
  TControl* ControlAt(int x, int y) const;
  // Whether a click on the element reaches it: element and containers visible and enabled, and
  // the form shown and enabled.
  bool AcceptsInput(const TControl& element) const;

  // --- Input: the pointer and the keys as the platform reports them (form_input.h) ---
  TFormInput& Input() { return input_; }
  const TFormInput& Input() const { return input_; }

  // --- Life cycle (used by the application) ---
  // Whether the description is complete (the native window is created from it).
  bool Described() const { return described_; }
  void CreateNativeWindow();
  void DoCreate();
  NativeWindow* Native() const { return native_.get(); }
  // The platform moved the window (the user dragged it).
  void NativeMoved(int left, int top);
  // The window system reports the window's border anew (the window manager framed it). A
  // window centred at its first showing by a border it could only guess then, and not moved
  // since, is centred again by the real one.
  void NativeFrameChanged();
  // Another program destroyed the native window (an xkill-like tool): the window counts as
  // closed. The main window ends the program; another is hidden, a modal showing ends as by its
  // close, and a fresh native window stands ready for the next showing.
  void NativeDestroyed();
  // The application was minimised (true) or restored: a shown form's window hides or shows,
  // the form staying Visible.
  void ApplicationMinimized(bool minimized);
  // The user asked to minimise the window (its title bar's button): the application minimises,
  // since its forms have no taskbar entries of their own.
  void UserMinimize();
  // The monitors changed: a window that has been shown and no longer lies fully on one moves onto
  // the one it covers most. One never shown is placed at its first showing.
  void KeepOnMonitors(const std::vector<TMonitor>& monitors);
  // The element's property, or the form's (element null), changed: the native window hears what
  // that means to it (form_changes.cpp).
  void ElementChanged(const TControl* element, Property property);

 protected:
  // Fills the record a native window is created from; forms may extend it.
  virtual void CreateParams(TCreateParams& params);

  template <class T>
  T& AddElement(std::string name, TControl* parent) {
    auto element = std::make_unique<T>(*this, parent, std::move(name));
    T& ref = *element;
    elements_.push_back(std::move(element));
    return ref;
  }
  TTimer& AddTimer(std::string name);

  // Binds a handler method of the form class to an event.
  template <class Form, class... Args>
  auto Handler(void (Form::*method)(Args...)) {
    return [form = static_cast<Form*>(this), method](Args... args) {
      (form->*method)(std::forward<Args>(args)...);
    };
  }

 private:
  // Stores one of the form's own properties and reports the change; returns whether there was one.
  template <class T, class V>
  bool Set(T& field, V&& value, Property property) {
    if (!Assign(field, std::forward<V>(value))) return false;
    ElementChanged(nullptr, property);
    return true;
  }
  TCreateParams BuildCreateParams();
  void RecreateWindow();
  void DoShow();
  // Centres the window on the primary screen by its outer size.
  void Centre();

  TApplication& application_;
  std::string name_;
  std::string caption_;
  TBorderStyle border_style_ = TBorderStyle::bsSizeable;
  TFormStyle form_style_ = TFormStyle::fsNormal;
  TPosition position_ = TPosition::poDesigned;
  TColor color_ = clBtnFace;
  TFont font_;
  int client_width_ = 0;
  int client_height_ = 0;
  int left_ = 0;
  int top_ = 0;
  bool visible_ = false;
  bool enabled_ = true;
  bool shown_before_ = false;
  bool centred_on_guess_ = false;
  bool described_ = false;
  bool modal_ = false;
  bool accessible_alert_ = false;
  bool destroyed_while_modal_ = false;
  TModalResult modal_result_ = mrNone;
  std::vector<std::unique_ptr<TControl>> elements_;
  std::vector<std::unique_ptr<TTimer>> timers_;
  std::unique_ptr<NativeWindow> native_;
  TFormInput input_{*this};
};

}  // namespace kirametoro
