// The pointer on a form: presses and the clicks they become, the element it is over, the looks
// that follow, the hint and the cursor that show.
#include <utility>

#include "toolkit/form.h"
#include "toolkit/platform.h"

namespace kirametoro {

namespace {

bool LooksDifferentUnderPointer(const TControl* element) {
  return element != nullptr && element->Kind() == ControlKind::SpeedButton;
}

}  // namespace

PointerEffects TFormInput::PointerDown(TMouseButton button, int x, int y) {
  TControl* target = form_.ControlAt(x, y);
  Press(button, target, x, y);
  // The press may have moved the pointer's element or started a move; what it pressed shows so.
  PointerEffects effects = PointerOver(target);
  effects.Repaint(target);
  return effects;
}

void TFormInput::Press(TMouseButton button, TControl* target, int x, int y) {
  if (button == TMouseButton::mbLeft) moving_ = false;  // a move, if any, ended with its release
  if (target == nullptr || !form_.AcceptsInput(*target)) return;
  if (button == TMouseButton::mbLeft) {
    pressed_ = target;
    if (target->Kind() == ControlKind::RadioButton || target->Kind() == ControlKind::Edit)
      SetFocused(target);
  }
  TRect rect = target->ClientRect();
  if (target->OnMouseDown) {
    target->OnMouseDown(target, button, TShiftState{}, x - rect.left, y - rect.top);
  }
}

PointerEffects TFormInput::PointerUp(TMouseButton button, int x, int y) {
  const TControl* pressed = pressed_;
  if (button == TMouseButton::mbLeft) Release(x, y);
  // The release leaves the pressed element's look; the click may have changed what lies here.
  PointerEffects effects = PointerOver(form_.ControlAt(x, y));
  effects.Repaint(pressed);
  return effects;
}

void TFormInput::Release(int x, int y) {
  NativeWindow* native = form_.Native();
  if (std::exchange(moving_, false) && native != nullptr) native->EndSystemMove();
  TControl* pressed = std::exchange(pressed_, nullptr);
  if (pressed != nullptr && pressed == form_.ControlAt(x, y) && form_.AcceptsInput(*pressed))
    pressed->Click();
}

void TFormInput::CancelPress(const TControl& element) {
  if (pressed_ == &element) pressed_ = nullptr;
}

PointerEffects TFormInput::PointerOver(const TControl* element) {
  PointerEffects effects;
  if (element == hovered_) return effects;
  const TControl* before = std::exchange(hovered_, element);
  effects.hover_changed = true;
  if (LooksDifferentUnderPointer(before)) effects.Repaint(before);
  if (LooksDifferentUnderPointer(element)) effects.Repaint(element);
  return effects;
}

TButtonState TFormInput::ButtonState(const TControl& element) const {
  TButtonState state;
  state.enabled = element.Enabled();
  if (!form_.AcceptsInput(element)) return state;
  state.focused = ShowsFocusMark(element);
  state.hot = hovered_ == &element && (pressed_ == nullptr || pressed_ == &element);
  state.down = hovered_ == &element && pressed_ == &element;
  return state;
}

const TControl* TFormInput::HintAt(int x, int y) const {
  const TControl* element = form_.ControlAt(x, y);
  if (element == nullptr || !element->ShowHint() || element->Hint().empty()) return nullptr;
  return element;
}

TCursor TFormInput::CursorOver(const TControl* container, const TControl* under) const {
  const bool drawn_on_it =
      under != nullptr && under->Parent() == container && !under->HasNativeWindow();
  const TControl* source = drawn_on_it ? under : container;
  return source != nullptr ? source->Cursor() : TCursor::crDefault;
}

}  // namespace kirametoro
