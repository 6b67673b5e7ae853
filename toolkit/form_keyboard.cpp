// The keyboard of a form: the focus and its mark, Tab order, a radio group's arrow keys, Space
// and Enter on the focused button, and the keys left to the form's own handler.
#include <algorithm>
#include <utility>

#include "toolkit/form.h"

namespace kirametoro {

namespace {

// A drawn element is never in the tab order.
int TabOrderOf(const TControl& element) {
  return element.HasNativeWindow() ? static_cast<const TWinControl&>(element).TabOrder() : -1;
}

bool IsTabStop(const TControl& element) {
  return element.HasNativeWindow() && static_cast<const TWinControl&>(element).TabStop();
}

bool IsArrow(TKey key) {
  return key == TKey::Left || key == TKey::Right || key == TKey::Up || key == TKey::Down;
}

// An edit box moves its caret with the arrows; one that can be typed into takes the typing keys.
bool EditUses(const TEdit& edit, TKey key) {
  if (IsArrow(key)) return true;
  return !edit.ReadOnly() && (DigitOf(key) >= 0 || key == TKey::Space || key == TKey::Backspace);
}

}  // namespace

void TFormInput::Activate(TControl* target) {
  if (target != nullptr && form_.AcceptsInput(*target)) target->Click();
}

TControl* TFormInput::ArrowKey(TControl* focused, bool forward) {
  if (As<TRadioButton>(focused) == nullptr || !form_.AcceptsInput(*focused)) return focused;
  std::vector<TControl*> group;
  for (const auto& element : form_.Elements()) {
    if (element->Kind() == ControlKind::RadioButton && element->Parent() == focused->Parent()) {
      group.push_back(element.get());
    }
  }
  auto at =
      static_cast<std::ptrdiff_t>(std::find(group.begin(), group.end(), focused) - group.begin());
  auto size = static_cast<std::ptrdiff_t>(group.size());
  for (std::ptrdiff_t step = 1; step < size; ++step) {
    TControl* next = group[static_cast<std::size_t>((at + (forward ? step : size - step)) % size)];
    if (!form_.AcceptsInput(*next)) continue;
    next->Click();
    return next;
  }
  return focused;
}

std::vector<TControl*> TFormInput::TabStops() const {
  std::vector<TControl*> stops;
  auto add_children = [&](auto& self, const TControl* parent) -> void {
    std::vector<TControl*> children;
    for (const auto& element : form_.Elements()) {
      if (element->Parent() == parent && TabOrderOf(*element) >= 0)
        children.push_back(element.get());
    }
    std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
      return TabOrderOf(*a) < TabOrderOf(*b);
    });
    for (TControl* child : children) {
      if (child->IsContainer()) {
        self(self, child);
      } else if (IsTabStop(*child) && form_.AcceptsInput(*child)) {
        stops.push_back(child);
      }
    }
  };
  add_children(add_children, nullptr);
  return stops;
}

TControl* TFormInput::FirstFocus() const {
  std::vector<TControl*> stops = TabStops();
  if (!stops.empty()) return stops.front();
  if (default_focus_ != nullptr && form_.AcceptsInput(*default_focus_)) return default_focus_;
  return nullptr;
}

bool TFormInput::ShowsFocusMark(const TControl& element) const {
  return &element == focused_ && form_.AcceptsInput(element);
}

void TFormInput::SetFocused(TControl* element) {
  if (element == focused_) return;
  TControl* before = std::exchange(focused_, element);
  space_down_on_ = nullptr;
  form_.ElementChanged(nullptr, Property::Focus);
  // The mark leaves the one and comes to the other.
  if (before != nullptr) form_.ElementChanged(before, Property::Focus);
  if (element != nullptr) form_.ElementChanged(element, Property::Focus);
}

void TFormInput::SettleFocus() {
  if (focused_ == nullptr || !form_.AcceptsInput(*focused_)) {
    SetFocused(FirstFocus());
  } else if (!focused_->HasNativeWindow()) {
    form_.ElementChanged(focused_,
                         Property::Focus);  // its mark follows whether the form takes input
  }
  form_.ElementChanged(nullptr,
                       Property::Focus);  // a new native window has no focus of its own yet
}

void TFormInput::KeepFocus() {
  // A form disabled under a modal one settles its focus once it takes input again.
  if (!form_.Visible() || !form_.Enabled() ||
      (focused_ != nullptr && form_.AcceptsInput(*focused_)))
    return;
  SetFocused(FirstFocus());
}

bool TFormInput::KeyDown(TKey key, bool repeat) {
  if (!form_.Visible() || !form_.Enabled()) return false;
  if (!repeat) taken_down_ = TKey::None;
  if (key == TKey::Tab || key == TKey::BackTab) {
    std::vector<TControl*> stops = TabStops();
    if (stops.empty()) return true;
    auto at = std::find(stops.begin(), stops.end(), focused_);
    std::size_t next = 0;
    if (at == stops.end()) {
      next = key == TKey::Tab ? 0 : stops.size() - 1;
    } else {
      auto index = static_cast<std::size_t>(at - stops.begin());
      next = (index + (key == TKey::Tab ? 1 : stops.size() - 1)) % stops.size();
    }
    SetFocused(stops[next]);
    return true;
  }
  auto focused_is = [this](ControlKind kind) {
    return focused_ != nullptr && focused_->Kind() == kind;
  };
  if (focused_is(ControlKind::RadioButton) && IsArrow(key)) {
    if (!repeat) SetFocused(ArrowKey(focused_, key == TKey::Right || key == TKey::Down));
    return true;
  }
  if (focused_is(ControlKind::Edit) && EditUses(static_cast<const TEdit&>(*focused_), key)) {
    return false;
  }
  const bool on_button =
      focused_is(ControlKind::RadioButton) || focused_is(ControlKind::SpeedButton);
  if (on_button && key == TKey::Space) {
    if (!repeat) space_down_on_ = focused_;
    return true;
  }
  if (focused_is(ControlKind::SpeedButton) && key == TKey::Enter) {
    if (!repeat) Activate(focused_);
    return true;
  }
  // The form's own keys, once per press; the repeats of one it took are taken too.
  if (repeat) return key == taken_down_;
  if (!form_.OnKeyDown) return false;
  TKey left = key;
  form_.OnKeyDown(&form_, left);
  if (left != TKey::None) return false;
  taken_down_ = key;
  return true;
}

bool TFormInput::KeyUp(TKey key) {
  if (key != TKey::Space) return false;
  TControl* pressed = std::exchange(space_down_on_, nullptr);
  if (pressed == nullptr) return false;
  if (pressed == focused_) Activate(pressed);
  return true;
}

}  // namespace kirametoro
