// The input a test posts to the program: pointer, keys, close requests and the window manager's
// moves, each entering the form as a real platform's events do.
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/sim/sim_platform.h"

namespace kirametoro {

std::pair<int, int> CentreOf(const TControl& element) {
  TRect rect = element.ClientRect();
  return {rect.left + rect.width / 2, rect.top + rect.height / 2};
}

void SimulatedPlatform::Post(std::function<void()> call) { queue_.push_back(std::move(call)); }

void SimulatedPlatform::Call(std::function<void()> call) {
  Post(std::move(call));
  RunPending();
}

void SimulatedPlatform::PostPointer(const TControl& element, TMouseButton button, bool press) {
  auto [x, y] = CentreOf(element);
  PostPointerAt(element.Owner(), x, y, button, press);
}

void SimulatedPlatform::PostPointerAt(TForm& form, int x, int y, TMouseButton button, bool press) {
  // The button is down or up from the moment the user acts, not when the program hears of it.
  if (button == TMouseButton::mbLeft) desktop_.SetLeftButtonHeld(press);
  Post([this, &form, x, y, button, press] {
    ShowPointerEffects(form, press ? form.Input().PointerDown(button, x, y)
                                   : form.Input().PointerUp(button, x, y));
  });
}

void SimulatedPlatform::PostClick(const TControl& element) {
  PostPointer(element, TMouseButton::mbLeft, true);
  PostPointer(element, TMouseButton::mbLeft, false);
}

void SimulatedPlatform::Click(const TControl& element) {
  PostPointer(element, TMouseButton::mbLeft, true);
  RunPending();
  PostPointer(element, TMouseButton::mbLeft, false);
  RunPending();
}

void SimulatedPlatform::Press(const TControl& element, TMouseButton button) {
  PostPointer(element, button, true);
  RunPending();
}

void SimulatedPlatform::Release(const TControl& element, TMouseButton button) {
  PostPointer(element, button, false);
  RunPending();
}

void SimulatedPlatform::ClickAt(TForm& form, int x, int y, TMouseButton button) {
  PostPointerAt(form, x, y, button, true);
  RunPending();
  PostPointerAt(form, x, y, button, false);
  RunPending();
}

void SimulatedPlatform::TapAt(TForm& form, int x, int y) {
  PostPointerAt(form, x, y, TMouseButton::mbLeft, true);
  PostPointerAt(form, x, y, TMouseButton::mbLeft, false);
  RunPending();
}

void SimulatedPlatform::MovePointer(TForm& form, int x, int y) {
  Post([this, &form, x, y] {
    if (pointer_ && pointer_->form != &form) {
      ShowPointerEffects(*pointer_->form, pointer_->form->Input().PointerOver(nullptr));  // it left
    }
    pointer_ = PointerPlace{&form, x, y};
    ShowPointerEffects(form, form.Input().PointerOver(form.ControlAt(x, y)));
  });
  RunPending();
}

TCursor SimulatedPlatform::CursorShown() const {
  if (!pointer_) return TCursor::crDefault;
  const TControl* under = pointer_->form->ControlAt(pointer_->x, pointer_->y);
  // A native element is a container of its own; a drawn one lies on its parent.
  const TControl* container =
      under != nullptr && !under->HasNativeWindow() ? under->Parent() : under;
  return pointer_->form->Input().CursorOver(container, under);
}

std::string SimulatedPlatform::HintShown() const {
  if (!pointer_) return "";
  const TControl* element = pointer_->form->Input().HintAt(pointer_->x, pointer_->y);
  return element != nullptr ? element->Hint() : "";
}

void SimulatedPlatform::PressKey(TForm& form, TKey key, int repeats) {
  Post([&form, key] { form.Input().KeyDown(key, false); });
  for (int i = 0; i < repeats; ++i) Post([&form, key] { form.Input().KeyDown(key, true); });
  Post([&form, key] { form.Input().KeyUp(key); });
  RunPending();
}

void SimulatedPlatform::TypeKey(TKey key, int repeats) {
  // Each event on its own, the program idle in between, as a held key repeats only every few
  // tens of milliseconds.
  auto to_active = [this](std::function<void(TForm&)> event) {
    Post([this, event = std::move(event)] {
      const auto& windows = desktop_.Windows();
      if (!windows.empty()) event(windows.back()->form());
    });
    RunPending();
  };
  to_active([key](TForm& form) { form.Input().KeyDown(key, false); });
  for (int i = 0; i < repeats; ++i)
    to_active([key](TForm& form) { form.Input().KeyDown(key, true); });
  to_active([key](TForm& form) { form.Input().KeyUp(key); });
}

void SimulatedPlatform::PressCloseButton(TForm& form) {
  Post([&form] {
    // A window without a title bar has no close button to press.
    if (form.BorderStyle() != TBorderStyle::bsNone) form.UserClose();
  });
  RunPending();
}

void SimulatedPlatform::PressCloseKey(TForm& form) {
  Post([this, &form] {
    // The key reaches the active window, which is the topmost visible one.
    auto stacking = Stacking();
    if (!stacking.empty() && stacking.back() == &form) form.UserClose();
  });
  RunPending();
}

void SimulatedPlatform::MoveWindowByUser(TForm& form, int left, int top) {
  Post([&form, left, top] { form.NativeMoved(left, top); });
  RunPending();
}

void SimulatedPlatform::SetMonitors(std::vector<TMonitor> monitors) {
  if (!turns_.Started()) {
    monitors_ = std::move(monitors);
    return;
  }
  Post([this, monitors = std::move(monitors)] {
    monitors_ = monitors;
    MonitorsChanged();
  });
  RunPending();
}

void SimulatedPlatform::RequestClose(TForm& form) {
  Post([&form] { form.UserClose(); });
  RunPending();
}

void SimulatedPlatform::RequestProgramClose(TApplication& application) {
  Post([&application] { application.TaskbarClose(); });
  RunPending();
}

void SimulatedPlatform::ActivateByUser(TForm& form) {
  Post([this, &form] {
    if (!WindowRecord(form).visible) return;
    desktop_.Raise(WindowOf(form));
    form.Application().FormActivated(form);
  });
  RunPending();
}

void SimulatedPlatform::DestroyWindowByOtherProgram(TForm& form) {
  Post([&form] { form.NativeDestroyed(); });
  RunPending();
}

}  // namespace kirametoro
