// A form's input state: the element the left button is pressed on, the one the pointer is over,
// a move of the window under way, the keyboard focus and the keys held on it. The platform
// reports pointer and keys here, at points of the form's client area; the rules that follow
// from them (clicks, hover looks, hints, cursor, focus, Tab and the keys) are decided here.
#pragma once

#include <vector>

#include "toolkit/control.h"
#include "toolkit/pointer_effects.h"
#include "toolkit/types.h"

namespace kirametoro {

class TForm;

class TFormInput {
 public:
  explicit TFormInput(TForm& form) : form_(form) {}
  TFormInput(const TFormInput&) = delete;
  TFormInput& operator=(const TFormInput&) = delete;

  // --- Pointer (form_pointer.cpp) ---
  // Each pointer entry returns what the platform must show of it: the drawn elements whose look
  // changed and whether the element under the pointer did.
  // A button went down: the element under the point hears of it in its own coordinates, and a
  // left press on it may become a click. The pointer is over that element from now on.
  PointerEffects PointerDown(TMouseButton button, int x, int y);
  // A button went up: a click if the left button goes up over the element it went down on. The
  // pointer is over what lies at the point now (after the click, which may have changed it).
  PointerEffects PointerUp(TMouseButton button, int x, int y);
  // The element the pointer is over, as the platform finds it (ControlAt of the pointer's point,
  // a native element's own window), or null once it left the window. Only speed buttons look
  // different under the pointer, so only they repaint.
  PointerEffects PointerOver(const TControl* element);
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
  // The element the left button went down on while it is held, else null.
  TControl* PressedElement() const { return pressed_; }
  // The element can no longer take the press under way (it was disabled): no click follows.
  void CancelPress(const TControl& element);

  // --- Keyboard (form_keyboard.cpp) ---
  // Keyboard activation of a focused control (space on a radio button).
  void Activate(TControl* target);
  // An arrow key on the focused control. On a radio button it selects the next (or previous)
  // sibling radio button that takes input, going round the group, as a click does. Returns the
  // control that has the focus afterwards.
  TControl* ArrowKey(TControl* focused, bool forward);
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
  // release, Enter the focused speed button as it goes down. Any other key goes to the form's
  // OnKeyDown. A repeated key never repeats a click. Returns whether the form took the key; a
  // platform leaves a key the form took alone.
  bool KeyDown(TKey key, bool repeat);
  bool KeyUp(TKey key);
  // The elements Tab stops at that take input now, in tab order: by TabOrder among the children
  // of one container, a container's stops where the container stands.
  std::vector<TControl*> TabStops() const;

 private:
  // The form's showing, hiding, disabling and rebuilding end a press and settle the focus.
  friend class TForm;

  void ReleasePointer() { pressed_ = nullptr; }
  // The last press started a move of the window (false: the system started none).
  void MoveStarted(bool moving) { moving_ = moving; }
  // The press and release rules, without what they show.
  void Press(TMouseButton button, TControl* target, int x, int y);
  void Release(int x, int y);
  void SetFocused(TControl* element);
  // After a showing: the focus goes to the first tab stop unless it is on an element that takes
  // input, and the native window is told where it is.
  void SettleFocus();
  // An element came or went, or the form took input again: a focus that no longer takes input
  // moves to the first tab stop (or the default focus), or to none until one comes back.
  void KeepFocus();
  // Where a focus that no longer takes input goes: the first tab stop, else the default focus.
  TControl* FirstFocus() const;

  TForm& form_;
  TControl* pressed_ = nullptr;
  const TControl* hovered_ = nullptr;
  bool moving_ = false;  // the last press started a move of the window
  TControl* focused_ = nullptr;
  TControl* default_focus_ = nullptr;
  TControl* space_down_on_ = nullptr;
  TKey taken_down_ = TKey::None;  // the last key that went down and was taken, for its repeats
};

}  // namespace kirametoro
