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

std::vector<TControl*> TForm::TabStops() const {
  std::vector<TControl*> stops;
  auto add_children = [&](auto& self, const TControl* parent) -> void {
    std::vector<TControl*> children;
    for (const auto& element : elements_) {
      if (element->Parent() == parent && TabOrderOf(*element) >= 0)
        children.push_back(element.get());
    }
    std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
      return TabOrderOf(*a) < TabOrderOf(*b);
    });
    for (TControl* child : children) {
      if (child->IsContainer()) {
        self(self, child);
      } else if (IsTabStop(*child) && AcceptsInput(*child)) {
        stops.push_back(child);
      }
    }
  };
  add_children(add_children, nullptr);
  return stops;
}

TControl* TForm::FirstFocus() const {
  std::vector<TControl*> stops = TabStops();
  if (!stops.empty()) return stops.front();
  if (default_focus_ != nullptr && AcceptsInput(*default_focus_)) return default_focus_;
  return nullptr;
}

bool TForm::ShowsFocusMark(const TControl& element) const {
  return &element == focused_ && AcceptsInput(element);
}

void TForm::SetFocused(TControl* element) {
  if (element == focused_) return;
  TControl* before = std::exchange(focused_, element);
  space_down_on_ = nullptr;
  ElementChanged(nullptr, Property::Focus);
  // The mark leaves the one and comes to the other.
  if (before != nullptr) ElementChanged(before, Property::Focus);
  if (element != nullptr) ElementChanged(element, Property::Focus);
}

void TForm::SettleFocus() {
  if (focused_ == nullptr || !AcceptsInput(*focused_)) {
    SetFocused(FirstFocus());
  } else if (!focused_->HasNativeWindow()) {
    ElementChanged(focused_, Property::Focus);  // its mark follows whether the form takes input
  }
  ElementChanged(nullptr, Property::Focus);  // a new native window has no focus of its own yet
}

void TForm::KeepFocus() {
  // A form disabled under a modal one settles its focus once it takes input again.
  if (!visible_ || !enabled_ || (focused_ != nullptr && AcceptsInput(*focused_))) return;
  SetFocused(FirstFocus());
}

bool TForm::KeyDown(TKey key, bool repeat) {
  if (!visible_ || !enabled_) return false;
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
  if (!OnKeyDown) return false;
  TKey left = key;
  OnKeyDown(this, left);
  if (left != TKey::None) return false;
  taken_down_ = key;
  return true;
}

bool TForm::KeyUp(TKey key) {
  if (key != TKey::Space) return false;
  TControl* pressed = std::exchange(space_down_on_, nullptr);
  if (pressed == nullptr) return false;
  if (pressed == focused_) Activate(pressed);
  return true;
}

}  // namespace kirametoro
