// What a screen reader is told about a form and its elements: one model that every platform
// maps onto its own accessibility interface, and the changes it must announce so that no
// client keeps a state read in an earlier presentation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace kirametoro {

class TForm;

enum class AccessibleRole {
  Window,
  Alert,  // a window that calls for attention the moment it shows (the alarm)
  Button,
  StaticText,
  ReadOnlyText,  // text that is a value to read out (the countdown), not a caption
  EditableText,
  RadioButton,
  ProgressBar,
};

struct AccessibleStates {
  bool showing = false;    // the element and its containers visible, the form shown, not covered
  bool enabled = false;    // takes input now, the form's state included
  bool focusable = false;  // may take the accessible focus
  bool focused = false;    // has the accessible focus
  bool modal = false;      // forms only: shown modally
  bool checkable = false;
  bool checked = false;
  bool read_only = false;  // text that is read, never typed into
  bool operator==(const AccessibleStates&) const = default;
};

// One object a screen reader finds: the form itself (element null) or one named element.
struct AccessibleNode {
  const TControl* element = nullptr;
  AccessibleRole role = AccessibleRole::StaticText;
  std::string name;
  std::string description;
  std::string value;  // the time a clock display or the countdown shows, an edit box's text
  AccessibleStates states;
  bool pressable = false;  // has the press action
  bool operator==(const AccessibleNode&) const = default;
};

// Elements without an accessible name are no objects of their own.
bool Exposed(const TControl& element);
// A container (a panel) is listed for the exposed elements it holds, named or not.
bool AccessibleContainer(const TControl& element);
AccessibleNode AccessibleNodeOf(const TControl& element);
AccessibleNode AccessibleNodeOf(const TForm& form);
// The form first, then its exposed elements in description order.
std::vector<AccessibleNode> AccessibleNodes(const TForm& form);

// Under a native element that lies above it (or above one of its containers).
bool Covered(const TControl& element);
bool Showing(const TControl& element);
// Where a screen reader's focus belongs, one element at most in a form: none while the form is
// hidden or takes no input (under a modal window, whose focus it is); the keyboard focus when
// that is on a showing element; none while the presentation shows a tab stop that takes no
// input yet (a presentation being switched); else the first showing element that takes input
// and can be pressed or reads out a value (the strip's remaining time while counting, an
// alarm's first stop button).
const TControl* AccessibleFocus(const TForm& form);
// Where the element is, in its form's client coordinates: the texts read out as its value lie
// inside (the clock display's two labels, the strip's time).
TRect AccessibleBounds(const TControl& element);
// The showing exposed element at a point of the form's client area: the element under it, or the
// one that reads it out, or its nearest exposed container, or the named element it is drawn over.
// Null for the bare form. Every platform's hit test is this one.
const TControl* AccessibleAt(const TForm& form, int x, int y);
// A screen reader's press: exactly one click, and only on an element that shows and takes
// input. Returns whether it clicked.
bool AccessiblePress(TControl& element);

// A value that follows the clock is told at most once in this time, as a screen reader paces a
// progress bar; the value itself is always the current one when read.
inline constexpr std::int64_t kPacedValueIntervalMs = 10'000;

enum class AccessibleState { Enabled, Focusable, Focused, Modal, Checkable, Checked };

enum class AccessibleEvent {
  NameChanged,
  DescriptionChanged,
  ValueChanged,
  Shown,         // the element became showing
  Hidden,        // the element stopped showing
  StateChanged,  // `state` says which one
  Focus,         // the node took the accessible focus
  Alert,         // an alert form came up: its name is the message
};

// One thing to tell a screen reader, decided here for every platform: a window's own title and
// showing are left to the window system, each state that changed is told on its own (a client
// keeps every state it read until it is told), a value that follows the clock is paced, and an
// alert comes before the focus inside it.
struct AccessibleChange {
  const TControl* element = nullptr;  // null: the form
  AccessibleEvent event = AccessibleEvent::StateChanged;
  AccessibleState state = AccessibleState::Enabled;  // for StateChanged
  bool on = false;                                   // for StateChanged: the state's new value
  std::string previous_value;                        // for ValueChanged: the value last told
};

// What changed for a screen reader since the form was last looked at. A platform calls Update
// after the program changed something and announces each change in its own terms.
class AccessibleTracker {
 public:
  std::vector<AccessibleChange> Update(const TForm& form);

 private:
  std::vector<AccessibleNode> last_;  // as last told
  std::vector<std::int64_t> value_told_ms_;
};

}  // namespace kirametoro
