// A top-level window declared by a form description: elements are added in description order,
// then the native window is created, then OnCreate runs.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "time/date_time.h"
#include "toolkit/control.h"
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
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult result);
  // A close request of the program. Runs OnClose unless a modal showing is under way, which
  // then ends in its own loop and runs OnClose there.
  void Close();
  // A close the user asked for (the title bar's button, the keyboard, the window manager): a
  // window that takes no input, hidden or disabled under a modal one, ignores it.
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
  TControl* FindElement(const std::string& name) const;
  // The element that takes the mouse at (x, y) of the client area: native windows above drawn
  // elements, later above earlier, children above their container. Null for the bare form.
  TControl* ControlAt(int x, int y) const;
  // Whether a click on the element reaches it: element and containers visible and enabled, and
  // the form shown and enabled.
  bool AcceptsInput(const TControl& element) const;

  // --- Input, as the platform reports it, at points of the client area ---
  // A button went down: the element under the point hears of it in its own coordinates, and a
  // left press on it may become a click. Returns that element (null for the bare form).
  TControl* PointerDown(TMouseButton button, int x, int y);
  // A button went up: a click if the left button goes up over the element it went down on.
  void PointerUp(TMouseButton button, int x, int y);
  // Keyboard activation of a focused control (space on a radio button).
  void Activate(TControl* target);
  // An arrow key on the focused control. On a radio button it selects the next (or previous)
  // sibling radio button that takes input, going round the group, as a click does. Returns the
  // control that has the focus afterwards.
  TControl* ArrowKey(TControl* focused, bool forward);
  // --- Pointer (form_pointer.cpp) ---
  // The element the pointer is over, as the platform finds it (ControlAt of the pointer's point,
  // a native element's own window), or null once it left the window. Returns the element it was
  // over before.
  const TControl* PointerOver(const TControl* element);
  const TControl* Hovered() const { return hovered_; }
  // A speed button is hot while the pointer is over it and no other element is pressed, and down
  // while pressed with the pointer over it; neither while it takes no input.
  TButtonState ButtonState(const TControl& element) const;
  // The element whose hint shows with the pointer at (x, y) of the client area: the one there
  // (the topmost, as ControlAt finds it), if it has a hint and shows hints; else null. Its rect
  // is where the hint stays up.
  const TControl* HintAt(int x, int y) const;
  // The cursor over a container (null: the bare form) with the pointer over `under`: a drawn
  // element of the container shows its own, anywhere else on the container the container's.
  TCursor CursorOver(const TControl* container, const TControl* under) const;

  // --- Keyboard (form_keyboard.cpp) ---
  // The element with the keyboard focus, or null. At each showing a form without a focused
  // element that takes input gives the focus to its first tab stop, or, with none, to its
  // default focus; a left press on a radio button or an edit box takes it there.
  TControl* Focused() const { return focused_; }
  // The element that holds the focus while no tab stop takes input: a window of buttons alone
  // (the alarm) keeps it on its first one. No click and no Tab puts the focus on a speed button;
  // only this does. Fixed at creation.
  void SetDefaultFocus(TControl* element) { default_focus_ = element; }
  // Whether the element shows the dotted focus mark: it has the focus in a form that takes input.
  bool ShowsFocusMark(const TControl& element) const;
  // A key went down (`repeat`: the system repeats a held key) or up while the form was active.
  // Tab and Shift+Tab move through the tab stops in tab order; the arrow keys move a radio group's
  // selection as a click does; Space clicks the focused radio button or speed button on its
  // release, Enter the focused speed button as it goes down. Any other key goes to OnKeyDown. A
  // repeated key never repeats a click. Returns whether the form took the key; a platform leaves
  // a key the form took alone.
  bool KeyDown(TKey key, bool repeat);
  bool KeyUp(TKey key);
  // The elements Tab stops at that take input now, in tab order: by TabOrder among the children
  // of one container, a container's stops where the container stands.
  std::vector<TControl*> TabStops() const;

  // The element the left button went down on while it is held, else null.
  TControl* PressedElement() const { return pressed_; }
  // The element can no longer take the press under way (it was disabled): no click follows.
  void CancelPress(const TControl& element);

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
  void ReleasePointer() { pressed_ = nullptr; }
  void SetFocused(TControl* element);
  // After a showing: the focus goes to the first tab stop unless it is on an element that takes
  // input, and the native window is told where it is.
  void SettleFocus();
  // An element came or went, or the form took input again: a focus that no longer takes input
  // moves to the first tab stop (or the default focus), or to none until one comes back.
  void KeepFocus();
  // Where a focus that no longer takes input goes: the first tab stop, else the default focus.
  TControl* FirstFocus() const;
  void Click(TControl& target);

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
  TControl* pressed_ = nullptr;
  const TControl* hovered_ = nullptr;
  bool moving_ = false;  // the last press started a move of the window
  TControl* focused_ = nullptr;
  TControl* default_focus_ = nullptr;
  TControl* space_down_on_ = nullptr;
  TKey taken_down_ = TKey::None;  // the last key that went down and was taken, for its repeats
  std::vector<std::unique_ptr<TControl>> elements_;
  std::vector<std::unique_ptr<TTimer>> timers_;
  std::unique_ptr<NativeWindow> native_;
};

}  // namespace kirametoro
