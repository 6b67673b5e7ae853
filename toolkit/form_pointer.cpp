// The pointer over a form: the element it is over, the looks that follow, the hint and the
// cursor that show.
#include <utility>

#include "toolkit/form.h"

namespace kirametoro {

namespace {

bool LooksDifferentUnderPointer(const TControl* element) {
  return element != nullptr && element->Kind() == ControlKind::SpeedButton;
}

}  // namespace

PointerEffects TForm::PointerOver(const TControl* element) {
  PointerEffects effects;
  if (element == hovered_) return effects;
  const TControl* before = std::exchange(hovered_, element);
  effects.hover_changed = true;
  if (LooksDifferentUnderPointer(before)) effects.Repaint(before);
  if (LooksDifferentUnderPointer(element)) effects.Repaint(element);
  return effects;
}

TButtonState TForm::ButtonState(const TControl& element) const {
  TButtonState state;
  state.enabled = element.Enabled();
  if (!AcceptsInput(element)) return state;
  state.focused = ShowsFocusMark(element);
  state.hot = hovered_ == &element && (pressed_ == nullptr || pressed_ == &element);
  state.down = hovered_ == &element && pressed_ == &element;
  return state;
}

const TControl* TForm::HintAt(int x, int y) const {
  const TControl* element = ControlAt(x, y);
  if (element == nullptr || !element->ShowHint() || element->Hint().empty()) return nullptr;
  return element;
}

TCursor TForm::CursorOver(const TControl* container, const TControl* under) const {
  const bool drawn_on_it =
      under != nullptr && under->Parent() == container && !under->HasNativeWindow();
  const TControl* source = drawn_on_it ? under : container;
  return source != nullptr ? source->Cursor() : TCursor::crDefault;
}

}  // namespace kirametoro
