/*
 * Presents a form and its controls as accessibility nodes with role, name, value and states, finds
 * the node under a point or in focus, passes presses on, and reports what changed between two
 * looks. An element takes part when it has an accessible name, and it may speak for other
 * controls, its value parts, whose texts make up its value and whose areas widen its bounds. Nodes
 * are worked out afresh on each call and point to controls they do not own. Only the tracker keeps
 * state, and it matches nodes by position in the list.
 */
#include "toolkit/accessible.h"

#include <algorithm>

#include "toolkit/form.h"

namespace kirametoro {

namespace {

// Other kinds of control give an empty text, so as value parts they add area but no words.
std::string TextOf(const TControl& element) {
  if (const auto* label = dynamic_cast<const TLabel*>(&element)) return label->Caption();
  if (const auto* button = dynamic_cast<const TSpeedButton*>(&element)) return button->Caption();
  if (const auto* edit = dynamic_cast<const TEdit*>(&element)) return edit->Text();
  return {};
}

// A click handler makes any control pressable; speed and radio buttons count even without one.
bool Pressable(const TControl& element) {
  return element.Kind() == ControlKind::SpeedButton || element.Kind() == ControlKind::RadioButton ||
         static_cast<bool>(element.OnClick);
}

AccessibleRole RoleOf(const TControl& element) {
  switch (element.Kind()) {
    case ControlKind::Edit:
      return AccessibleRole::EditableText;
    case ControlKind::RadioButton:
      return AccessibleRole::RadioButton;
    case ControlKind::ProgressBar:
      return AccessibleRole::ProgressBar;
    default:
      // Pressing outranks having a value: a label with both a click handler and value parts is a
      // button.
      if (Pressable(element)) return AccessibleRole::Button;
      return element.AccessibleValueParts().empty() ? AccessibleRole::StaticText
                                                    : AccessibleRole::ReadOnlyText;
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

// A disabled ancestor or form disables everything inside it.
bool ChainEnabled(const TControl& element) {
  for (const TControl* c = &element; c != nullptr; c = c->Parent()) {
    if (!c->Enabled()) return false;
  }
  return element.Owner().Enabled();
}

}  // namespace

bool Exposed(const TControl& element) { return !element.AccessibleName().empty(); }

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
  if (!form.Visible()) return nullptr;
  // The real focus counts only if its element is exposed and showing. Otherwise the first showing
  // element that can be pressed or has value parts stands in, and null means there is none.
  if (const TControl* focused = form.Focused();
      focused != nullptr && Exposed(*focused) && Showing(*focused)) {
    return focused;
  }
  for (const auto& owned : form.Elements()) {
    const TControl& element = *owned;
    if (Exposed(element) && (Pressable(element) || !element.AccessibleValueParts().empty()) &&
        Showing(element)) {
      return &element;
    }
  }
  return nullptr;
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
  // Climbs from the control at the point. At each level the control itself is tried first, then an
  // element that has it as a value part, so a part answers for its owner before a surrounding
  // named panel can.
  for (const TControl* c = form.ControlAt(x, y); c != nullptr; c = c->Parent()) {
    if (Exposed(*c) && Showing(*c)) return c;
    for (const auto& owned : form.Elements()) {
      const auto& parts = owned->AccessibleValueParts();
      if (Exposed(*owned) && Showing(*owned) &&
          std::find(parts.begin(), parts.end(), c) != parts.end()) {
        return owned.get();
      }
    }
  }
  // Something unnamed drawn over a named element (the mark beside the strip's time).
  const TControl* found = nullptr;
  // The loop does not stop at a hit, so where bounds overlap the last element in the form's order
  // wins.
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
  node.description = element.AccessibleDescription();
  if (element.Kind() == ControlKind::Edit) node.value = TextOf(element);
  // Parts are joined in their listed order without a separator: "12:" and "30" give "12:30".
  for (const TControl* part : element.AccessibleValueParts()) node.value += TextOf(*part);
  // An edit field is not reported as pressable, even when it has a click handler.
  node.pressable = Pressable(element) && element.Kind() != ControlKind::Edit;
  AccessibleStates& s = node.states;
  s.showing = Showing(element);
  s.enabled = ChainEnabled(element);
  if (const auto* radio = dynamic_cast<const TRadioButton*>(&element)) {
    s.checkable = true;
    s.checked = radio->Checked();
  }
  const auto* edit = dynamic_cast<const TEdit*>(&element);
  s.focusable = node.pressable || !element.AccessibleValueParts().empty() ||
                (edit != nullptr && edit->TabStop());
  s.focused = AccessibleFocus(element.Owner()) == &element;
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
  // False means nothing was done; true means only that the form was told to activate the element.
  if (!Showing(element) || !element.Owner().AcceptsInput(element)) return false;
  element.Owner().Activate(&element);
  return true;
}

// Pairs nodes by index, so the exposed elements must keep their number and order between calls; a
// name that becomes empty would shift all later pairs.
std::vector<AccessibleChange> AccessibleTracker::Update(const TForm& form) {
  std::vector<AccessibleNode> now = AccessibleNodes(form);
  std::vector<AccessibleChange> changes;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const AccessibleNode& after = now[i];
    // Before the first look every node counts as hidden, with the texts it has.
    AccessibleNode before = i < last_.size() ? last_[i] : after;
    // With equal texts and cleared states, the first call reports states, focus and a showing
    // alert, but no name, description or value changes.
    if (i >= last_.size()) before.states = {};
    const TControl* e = after.element;
    if (before.name != after.name) changes.push_back({e, AccessibleEvent::NameChanged, {}, {}});
    if (before.description != after.description) {
      changes.push_back({e, AccessibleEvent::DescriptionChanged, {}, {}});
    }
    if (before.value != after.value) {
      changes.push_back({e, AccessibleEvent::ValueChanged, {}, before.value});
    }
    if (before.states != after.states) {
      const AccessibleStates &b = before.states, &a = after.states;
      // Filled by position, so the order must match the fields of AccessibleStates. A true flag
      // means that the state differs, not that it is now on.
      AccessibleStates changed{b.showing != a.showing,     b.enabled != a.enabled,
                               b.focusable != a.focusable, b.focused != a.focused,
                               b.modal != a.modal,         b.checkable != a.checkable,
                               b.checked != a.checked};
      changes.push_back({e, AccessibleEvent::StateChanged, changed, {}});
    }
    // Fires on the step from hidden to showing, so an alert that stays open is announced once.
    if (e == nullptr && after.role == AccessibleRole::Alert && after.states.showing &&
        !before.states.showing) {
      changes.push_back({nullptr, AccessibleEvent::Alert, {}, {}});
    }
    // Only gaining focus gives this event; losing it appears just as a state change.
    if (after.states.focused && !before.states.focused) {
      changes.push_back({e, AccessibleEvent::Focus, {}, {}});
    }
  }
  // Must follow the loop, because after refers into now.
  last_ = std::move(now);
  return changes;
}

}  // namespace kirametoro
