#include "toolkit/accessible.h"

#include <algorithm>
#include <utility>

#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/platform.h"

namespace kirametoro {

namespace {

// What an element's text adds to a value: a radio button's caption is no value, its
// accessible name says what the button is.
std::string ValueTextOf(const TControl& element) {
  return element.Kind() == ControlKind::RadioButton ? std::string() : element.Text();
}

// A click handler makes any control pressable; speed and radio buttons count even without one.
bool Pressable(const TControl& element) {
  return element.Kind() == ControlKind::SpeedButton || element.Kind() == ControlKind::RadioButton ||
         static_cast<bool>(element.OnClick);
}

// Reads out a value of its own making or other elements' texts (the clock, the strip's time).
bool ReadsOut(const TControl& element) {
  return !element.AccessibleValueParts().empty() ||
         static_cast<bool>(element.AccessibleValueText());
}

AccessibleRole RoleOf(const TControl& element) {
  switch (element.Kind()) {
    case ControlKind::Edit:
      return static_cast<const TEdit&>(element).ReadOnly() ? AccessibleRole::ReadOnlyText
                                                           : AccessibleRole::EditableText;
    case ControlKind::RadioButton:
      return AccessibleRole::RadioButton;
    case ControlKind::ProgressBar:
      return AccessibleRole::ProgressBar;
    default:
      if (Pressable(element)) return AccessibleRole::Button;
      return ReadsOut(element) ? AccessibleRole::ReadOnlyText : AccessibleRole::StaticText;
  }
}

// Shared edges count as inside, so a rectangle contains an equal one.
bool Contains(const TRect& outer, const TRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

// A native sibling lies above every drawn one, and above the native ones made before it.
bool CoveredAmongSiblings(const TControl& element) {
  const auto& elements = element.Owner().Elements();
  // The position in the form's list stands for the order in which controls were made.
  auto index = [&](const TControl& e) {
    return std::find_if(elements.begin(), elements.end(),
                        [&](const auto& owned) { return owned.get() == &e; }) -
           elements.begin();
  };
  for (const auto& owned : elements) {
    const TControl& other = *owned;
    // Only siblings are compared, because bounds are relative to the parent and mean nothing
    // across different parents.
    if (&other == &element || other.Parent() != element.Parent() || !other.HasNativeWindow() ||
        !other.Visible()) {
      continue;
    }
    bool above = !element.HasNativeWindow() || index(other) > index(element);
    // One sibling has to cover the whole element; a partly covered element still shows.
    if (above && Contains(other.BoundsRect(), element.BoundsRect())) return true;
  }
  return false;
}

// A radio button or an edit box Tab stops at: where the keyboard focus can be.
bool KeyboardPlace(const TControl& element) {
  if (element.Kind() == ControlKind::RadioButton) return true;
  const auto* edit = As<TEdit>(&element);
  return edit != nullptr && edit->TabStop();
}

// The presentation shows where the keyboard belongs, but nothing there takes input yet: a
// presentation being switched (the panel still up at a start, its controls disabled already).
bool AwaitsKeyboardPlace(const TForm& form) {
  for (const auto& owned : form.Elements()) {
    if (KeyboardPlace(*owned) && Showing(*owned)) return true;
  }
  return false;
}

// The showing exposed element that reads out the element's text, if any.
const TControl* ReaderOf(const TForm& form, const TControl& part) {
  for (const auto& owned : form.Elements()) {
    const auto& parts = owned->AccessibleValueParts();
    if (Exposed(*owned) && Showing(*owned) &&
        std::find(parts.begin(), parts.end(), &part) != parts.end()) {
      return owned.get();
    }
  }
  return nullptr;
}

// Where the focus goes when the keyboard's is on nothing that shows.
const TControl* StandInFocus(const TForm& form) {
  for (const auto& owned : form.Elements()) {
    const TControl& element = *owned;
    if (Exposed(element) && (Pressable(element) || ReadsOut(element)) &&
        form.AcceptsInput(element) && Showing(element)) {
      return &element;
    }
  }
  return nullptr;
}

std::string ValueOf(const TControl& element) {
  if (element.AccessibleValueText()) return element.AccessibleValueText()();
  if (const auto* bar = As<TProgressBar>(&element)) {
    // The share still remaining, in whole percent, as a progress bar reads it.
    long long percent = static_cast<long long>(bar->DisplayPosition()) * 100 / bar->DisplayMax();
    return std::to_string(percent) + "%";
  }
  std::string value;
  if (element.Kind() == ControlKind::Edit) value = element.Text();
  for (const TControl* part : element.AccessibleValueParts()) value += ValueTextOf(*part);
  return value;
}

// An element that reads out other elements is described by what they hint at (the strip's time
// by the mode and set time of the countdown), else by its own description.
std::string DescriptionOf(const TControl& element) {
  for (const TControl* part : element.AccessibleValueParts()) {
    if (part != &element && !part->Hint().empty()) return part->Hint();
  }
  return element.AccessibleDescription();
}

// A disabled ancestor or form disables everything inside it.
bool ChainEnabled(const TControl& element) {
  for (const TControl* c = &element; c != nullptr; c = c->Parent()) {
    if (!c->Enabled()) return false;
  }
  return element.Owner().Enabled();
}

}  // namespace

bool Exposed(const TControl& element) { return !element.AccessibleName().empty(); }

bool AccessibleContainer(const TControl& element) { return element.IsContainer(); }

bool Covered(const TControl& element) {
  // A covered parent hides its children too, so each ancestor is tested among its own siblings.
  for (const TControl* c = &element; c != nullptr; c = c->Parent()) {
    if (CoveredAmongSiblings(*c)) return true;
  }
  return false;
}

bool Showing(const TControl& element) {
  if (!element.Owner().Visible()) return false;
  for (const TControl* c = &element; c != nullptr; c = c->Parent()) {
    if (!c->Visible()) return false;
  }
  return !Covered(element);
}

const TControl* AccessibleFocus(const TForm& form) {
  if (!form.Visible() || !form.Enabled()) return nullptr;
  if (const TControl* focused = form.Input().Focused(); focused != nullptr && Showing(*focused)) {
    if (Exposed(*focused)) return focused;
    // A digit cell clicked into: the set time that reads it out has the focus.
    if (const TControl* reader = ReaderOf(form, *focused)) return reader;
  }
  if (AwaitsKeyboardPlace(form)) return nullptr;
  return StandInFocus(form);
}

TRect AccessibleBounds(const TControl& element) {
  auto in_form = [](const TControl& e) {
    TRect r = e.BoundsRect();
    // Adds up the ancestors' offsets: a control at left 10 in a panel at left 100 lies at 110 in
    // the form.
    for (const TControl* c = e.Parent(); c != nullptr; c = c->Parent()) {
      r.left += c->Left();
      r.top += c->Top();
    }
    return r;
  };
  TRect bounds = in_form(element);
  for (const TControl* part : element.AccessibleValueParts()) {
    TRect r = in_form(*part);
    // Right and bottom are taken before left and top move. With left 50 and width 20, a part at
    // left 30 and width 10 gives right 70, then left 30 and width 40.
    int right = std::max(bounds.left + bounds.width, r.left + r.width);
    int bottom = std::max(bounds.top + bounds.height, r.top + r.height);
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.width = right - bounds.left;
    bounds.height = bottom - bounds.top;
  }
  return bounds;
}

const TControl* AccessibleAt(const TForm& form, int x, int y) {
  for (const TControl* c = form.ControlAt(x, y); c != nullptr; c = c->Parent()) {
    if (Exposed(*c) && Showing(*c)) return c;
    if (const TControl* reader = ReaderOf(form, *c)) return reader;
  }
  // Something unnamed drawn over a named element (the mark beside the strip's time).
  const TControl* found = nullptr;
  for (const auto& owned : form.Elements()) {
    if (Exposed(*owned) && Showing(*owned) && AccessibleBounds(*owned).Contains(x, y)) {
      found = owned.get();
    }
  }
  return found;
}

AccessibleNode AccessibleNodeOf(const TControl& element) {
  AccessibleNode node;
  node.element = &element;
  node.role = RoleOf(element);
  node.name = element.AccessibleName();
  node.description = DescriptionOf(element);
  node.value = ValueOf(element);
  node.pressable = Pressable(element) && element.Kind() != ControlKind::Edit;
  AccessibleStates& s = node.states;
  s.showing = Showing(element);
  s.enabled = ChainEnabled(element);
  if (const auto* radio = As<TRadioButton>(&element)) {
    s.checkable = true;
    s.checked = radio->Checked();
  }
  const TForm& form = element.Owner();
  // Focusable only where a focus can be: the keyboard's places, or the stand-in of a
  // presentation that has none (never a step button, which takes no focus).
  s.focused = AccessibleFocus(form) == &element;
  s.focusable = s.focused || KeyboardPlace(element) || form.Input().Focused() == &element ||
                (StandInFocus(form) == &element && !AwaitsKeyboardPlace(form));
  s.read_only = node.role == AccessibleRole::ReadOnlyText;
  return node;
}

// Does not set an element; the tracker knows the form's node by its null element.
AccessibleNode AccessibleNodeOf(const TForm& form) {
  AccessibleNode node;
  node.role = form.AccessibleAlert() ? AccessibleRole::Alert : AccessibleRole::Window;
  node.name = form.Caption();
  node.states.showing = form.Visible();
  node.states.enabled = form.Enabled();
  node.states.modal = form.Visible() && form.Modal();
  return node;
}

std::vector<AccessibleNode> AccessibleNodes(const TForm& form) {
  std::vector<AccessibleNode> nodes{AccessibleNodeOf(form)};
  for (const auto& owned : form.Elements()) {
    // Hidden elements are listed too, with showing off. Leaving them out would shift the positions
    // by which the tracker pairs old and new nodes.
    if (Exposed(*owned)) nodes.push_back(AccessibleNodeOf(*owned));
  }
  return nodes;
}

bool AccessiblePress(TControl& element) {
  if (!Showing(element) || !element.Owner().AcceptsInput(element)) return false;
  element.Owner().Input().Activate(&element);
  return true;
}

std::vector<AccessibleChange> AccessibleTracker::Update(const TForm& form) {
  std::vector<AccessibleNode> now = AccessibleNodes(form);
  const std::int64_t now_ms = form.Application().GetPlatform().Timers().MonotonicMs();
  value_told_ms_.resize(now.size(), now_ms - kPacedValueIntervalMs);
  std::vector<AccessibleChange> changes;
  auto tell = [&](const TControl* e, AccessibleEvent event) {
    AccessibleChange change;
    change.element = e;
    change.event = event;
    changes.push_back(std::move(change));
  };
  for (std::size_t i = 0; i < now.size(); ++i) {
    AccessibleNode& after = now[i];
    // Before the first look every node counts as hidden, with the texts it has.
    AccessibleNode before = i < last_.size() ? last_[i] : after;
    if (i >= last_.size()) before.states = {};
    const TControl* e = after.element;
    // A window's title is its name, and its showing the window's own: the system tells both.
    if (e != nullptr && before.name != after.name) tell(e, AccessibleEvent::NameChanged);
    if (before.description != after.description) tell(e, AccessibleEvent::DescriptionChanged);
    if (before.value != after.value) {
      if (e != nullptr && e->AccessibleValuePaced() && after.states.showing &&
          now_ms - value_told_ms_[i] < kPacedValueIntervalMs) {
        after.value = before.value;  // held back: told once its time comes
      } else {
        AccessibleChange change;
        change.element = e;
        change.event = AccessibleEvent::ValueChanged;
        change.previous_value = before.value;
        changes.push_back(std::move(change));
        value_told_ms_[i] = now_ms;
      }
    }
    const AccessibleStates &b = before.states, &a = after.states;
    if (e != nullptr && b.showing != a.showing) {
      tell(e, a.showing ? AccessibleEvent::Shown : AccessibleEvent::Hidden);
    }
    const std::pair<AccessibleState, bool AccessibleStates::*> states[] = {
        {AccessibleState::Enabled, &AccessibleStates::enabled},
        {AccessibleState::Focusable, &AccessibleStates::focusable},
        {AccessibleState::Modal, &AccessibleStates::modal},
        {AccessibleState::Checkable, &AccessibleStates::checkable},
        {AccessibleState::Checked, &AccessibleStates::checked},
        {AccessibleState::Focused, &AccessibleStates::focused},
    };
    for (const auto& [state, field] : states) {
      if (b.*field == a.*field) continue;
      AccessibleChange change;
      change.element = e;
      change.state = state;
      change.on = a.*field;
      changes.push_back(std::move(change));
    }
    if (e == nullptr && after.role == AccessibleRole::Alert && a.showing && !b.showing) {
      tell(nullptr, AccessibleEvent::Alert);
    }
    if (a.focused && !b.focused) tell(e, AccessibleEvent::Focus);
  }
  last_ = std::move(now);
  return changes;
}

}  // namespace kirametoro
