// The keyboard of a form: the focus, Tab order, a radio group's arrow keys and Space.
#include <algorithm>

#include "toolkit/form.h"
#include "toolkit/native_kinds.h"

namespace kirametoro {

namespace {

// The -1 makes TabStops leave the element out, as it takes only orders of 0 and above.
int TabOrderOf(const TControl& element) {
  if (!element.HasNativeWindow()) return -1;  // a drawn element: never in the tab order
  return VisitNative(element, [](const auto& native) { return native.TabOrder(); });
}

// A panel gives false here; TabStops goes into its children instead.
bool IsTabStop(const TControl& element) {
  if (const auto* edit = dynamic_cast<const TEdit*>(&element)) return edit->TabStop();
  if (const auto* radio = dynamic_cast<const TRadioButton*>(&element)) return radio->TabStop();
  return false;
}

bool IsArrow(TKey key) {
  return key == TKey::Left || key == TKey::Right || key == TKey::Up || key == TKey::Down;
}

}  // namespace

std::vector<TControl*> TForm::TabStops() const {
  std::vector<TControl*> stops;
  // The lambda receives itself as self because it cannot name itself in order to recurse.
  auto add_children = [&](auto& self, const TControl* parent) -> void {
    std::vector<TControl*> children;
    for (const auto& element : elements_) {
      if (element->Parent() == parent && TabOrderOf(*element) >= 0)
        children.push_back(element.get());
    }
    // Stable, so equal tab orders keep description order. A panel of order 0 holding two radio
    // buttons, beside an edit box of order 1, gives both buttons and then the edit box.
    std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
      return TabOrderOf(*a) < TabOrderOf(*b);
    });
    for (TControl* child : children) {
      if (child->Kind() == ControlKind::Panel) {
        self(self, child);
      } else if (IsTabStop(*child) && AcceptsInput(*child)) {
        stops.push_back(child);
      }
    }
  };
  add_children(add_children, nullptr);
  return stops;
}

// Forgetting the held Space keeps its release from clicking after the focus has moved.
void TForm::SetFocused(TControl* element) {
  if (element == focused_) return;
  focused_ = element;
  space_down_on_ = nullptr;
  ElementChanged(nullptr, Property::Focus);
}

// Reports the focus even when it is unchanged, which SetFocused would not do.
void TForm::SettleFocus() {
  if (focused_ == nullptr || !AcceptsInput(*focused_)) {
    std::vector<TControl*> stops = TabStops();
    focused_ = stops.empty() ? nullptr : stops.front();
  }
  ElementChanged(nullptr, Property::Focus);  // a new native window has no focus of its own yet
}

// Cannot loop through ElementChanged: SetFocused reports Focus, and only Visible and Enabled lead
// back here.
void TForm::KeepFocus() {
  // A form disabled under a modal one settles its focus once it takes input again.
  if (!visible_ || !enabled_ || (focused_ != nullptr && AcceptsInput(*focused_))) return;
  std::vector<TControl*> stops = TabStops();
  SetFocused(stops.empty() ? nullptr : stops.front());
}

bool TForm::KeyDown(TKey key, bool repeat) {
  if (key == TKey::Tab || key == TKey::BackTab) {
    std::vector<TControl*> stops = TabStops();
    // Tab is taken even with nowhere to go.
    if (stops.empty()) return true;
    auto at = std::find(stops.begin(), stops.end(), focused_);
    std::size_t next = 0;
    if (at == stops.end()) {
      next = key == TKey::Tab ? 0 : stops.size() - 1;
    } else {
      auto index = static_cast<std::size_t>(at - stops.begin());
      // Adding size - 1 steps back without going negative: of 3 stops, Shift+Tab from 0 gives 2,
      // and Tab from 2 gives 0.
      next = (index + (key == TKey::Tab ? 1 : stops.size() - 1)) % stops.size();
    }
    SetFocused(stops[next]);
    return true;
  }
  const bool on_radio = focused_ != nullptr && focused_->Kind() == ControlKind::RadioButton;
  if (!on_radio) return false;  // an edit box keeps its own keys
  if (IsArrow(key)) {
    // ArrowKey clicks the new button first and the focus follows. A repeated arrow is taken but
    // does nothing.
    if (!repeat) SetFocused(ArrowKey(focused_, key == TKey::Right || key == TKey::Down));
    return true;
  }
  if (key == TKey::Space && !repeat) space_down_on_ = focused_;
  return key == TKey::Space;
}

bool TForm::KeyUp(TKey key) {
  if (key != TKey::Space) return false;
  TControl* pressed = std::exchange(space_down_on_, nullptr);
  if (pressed == nullptr) return false;
  // The comparison is needed because SettleFocus can move the focus without clearing
  // space_down_on_; the key is then taken without a click.
  if (pressed == focused_) Activate(pressed);
  return true;
}

}  // namespace kirametoro
