// The pointer over a form: the element it is over, the looks that follow, the hint and the
// cursor that show.
#include <utility>

#include "toolkit/form.h"

namespace kirametoro {

const TControl* TForm::PointerOver(const TControl* element) {
  return std::exchange(hovered_, element);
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
