#include "toolkit/sim/sim_platform.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "toolkit/form.h"
#include "toolkit/paint/text_layout.h"
#include "toolkit/sim/sim_canvas.h"

namespace kirametoro {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::pair<int, int> CentreOf(const TControl& element) {
  TRect rect = element.ClientRect();
  return {rect.left + rect.width / 2, rect.top + rect.height / 2};
}

class SimulatedWindow : public NativeWindow {
 public:
  SimulatedWindow(SimulatedPlatform& platform, TForm& form, const TCreateParams& params)
      : platform_(platform), form_(form) {
    record_.params = params;
    record_.topmost = params.form_style == TFormStyle::fsStayOnTop;
  }
  ~SimulatedWindow() override { std::erase(platform_.windows_, this); }

  void Rebuild(const TCreateParams& params) override {
    record_.params = params;
    ++record_.creations;
    record_.topmost = params.form_style == TFormStyle::fsStayOnTop;
    if (record_.visible) platform_.Raise(this);
  }
  void ShowWindow() override {
    if (platform_.late_frame_ && !frame_reported_) late_frame_ = platform_.late_frame_;
    record_.visible = true;
    ++record_.activations;
    platform_.Raise(this);
  }
  void HideWindow() override {
    record_.visible = false;
    std::erase(platform_.windows_, this);
  }
  void PlaceInTopmostLayer() override {
    record_.topmost = true;
    ++record_.topmost_placements;
    if (record_.visible) platform_.Raise(this);
  }
  void SetModal(bool modal) override { record_.modal = modal; }
  void StartSystemMove() override { ++record_.system_moves; }
  TFrameExtents FrameExtents() const override {
    if (record_.params.border_style == TBorderStyle::bsNone) return {};
    return frame_reported_ ? reported_frame_ : SimulatedPlatform::kTitledFrame;
  }
  // The window manager's frame arrives, if one is on its way.
  void DeliverFrame() {
    if (!late_frame_ || !record_.visible) return;
    reported_frame_ = *std::exchange(late_frame_, std::nullopt);
    frame_reported_ = true;
    form_.NativeFrameChanged();
  }
  // Each change that shows on the screen costs a repaint; a hint shows only as the pointer
  // rests, and a screen reader is no repaint.
  void ApplyFormCaption() override { Repaint(); }
  void ApplyFormBounds() override { Repaint(); }
  void ApplyFormColor() override { Repaint(); }
  void ApplyFormEnabled() override {}  // the form's elements are refreshed next
  void ApplyFocus() override { Repaint(); }
  void RefreshAll() override { Repaint(); }
  void MirrorNative(const TControl& /*element*/, Property /*property*/) override { Repaint(); }
  void RepaintDrawn(const TControl& /*element*/) override { Repaint(); }
  void DrawnMoved(const TControl& /*element*/) override {}  // repainted next
  void DrawnCursorChanged(const TControl& /*element*/) override { Repaint(); }
  void AccessibleChanged() override {}

  const TForm& form() const { return form_; }
  const SimulatedWindowRecord& record() const { return record_; }
  std::int64_t repaint_cost_ms = 0;

 private:
  void Repaint() { platform_.now_ms_ += repaint_cost_ms; }

  SimulatedPlatform& platform_;
  TForm& form_;
  SimulatedWindowRecord record_;
  std::optional<TFrameExtents> late_frame_;
  TFrameExtents reported_frame_;
  bool frame_reported_ = false;
};

SimulatedPlatform::SimulatedPlatform(ClockReading start, TOsVersion version)
    : start_local_ms_(static_cast<std::int64_t>(
                          DateFromParts(start.date.year, start.date.month, start.date.day)) *
                          kMsPerDay +
                      ((start.time.hour * 60 + start.time.minute) * 60 + start.time.second) *
                          std::int64_t{1000} +
                      start.time.millisecond),
      version_(version) {}

SimulatedPlatform::~SimulatedPlatform() {
  if (program_thread_.joinable()) {
    PostQuit();
    while (!finished_) HandOverAndWait();
    program_thread_.join();
  }
}

ClockReading SimulatedPlatform::LocalTime() const {
  std::int64_t local = start_local_ms_ + now_ms_ + local_shift_ms_;
  std::int64_t days = FloorDiv(local, kMsPerDay);
  std::int64_t ms = local - days * kMsPerDay;
  ClockReading reading;
  reading.date = SplitDate(static_cast<DateTimeValue>(days));
  reading.time.hour = static_cast<std::uint16_t>(ms / 3'600'000);
  reading.time.minute = static_cast<std::uint16_t>(ms / 60'000 % 60);
  reading.time.second = static_cast<std::uint16_t>(ms / 1000 % 60);
  reading.time.millisecond = static_cast<std::uint16_t>(ms % 1000);
  return reading;
}

// ---- Turn taking ----

void SimulatedPlatform::Launch(std::function<void()> program) {
  if (program_thread_.joinable()) throw std::logic_error("the program is already running");
  program_thread_ = std::thread([this, program = std::move(program)] {
    {
      std::unique_lock lock(mutex_);
      turn_changed_.wait(lock, [this] { return program_turn_; });
    }
    try {
      program();
    } catch (...) {
      failure_ = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    finished_ = true;
    program_turn_ = false;
    turn_changed_.notify_all();
  });
  HandOverAndWait();
}

void SimulatedPlatform::HandOverAndWait() {
  if (finished_) return;
  {
    std::unique_lock lock(mutex_);
    program_turn_ = true;
    turn_changed_.notify_all();
    turn_changed_.wait(lock, [this] { return !program_turn_; });
  }
  // A program that died of an exception fails the test that drove it (not the destructor).
  if (failure_ && !QuitPosted()) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void SimulatedPlatform::YieldToTest() {
  std::unique_lock lock(mutex_);
  program_turn_ = false;
  turn_changed_.notify_all();
  turn_changed_.wait(lock, [this] { return program_turn_; });
}

// ---- Program side ----

void SimulatedPlatform::WakeAt(std::optional<std::int64_t> due_ms) {
  wake_asked_ = due_ms;
  wake_at_ = due_ms;
  if (wake_at_ && lateness_) *wake_at_ += lateness_();
}

bool SimulatedPlatform::DispatchOne() {
  if (!queue_.empty()) {
    auto message = std::move(queue_.front());
    queue_.pop_front();
    message();
    if (observer_) observer_();
    return true;
  }
  if (!wake_at_ || *wake_at_ > now_ms_) return false;
  wake_at_.reset();
  wake_asked_.reset();
  timers_.RunDue();
  if (observer_) observer_();
  return true;
}

void SimulatedPlatform::WaitForMessage() {
  if (observer_) observer_();
  if (target_ms_ > now_ms_) {
    if (wake_at_ && *wake_at_ <= target_ms_) {
      now_ms_ = std::max(now_ms_, *wake_at_);
      return;
    }
    now_ms_ = target_ms_;
  }
  YieldToTest();
}

void SimulatedPlatform::DispatchWaiting() {
  while (!QuitPosted() && DispatchOne()) {
  }
}

void SimulatedPlatform::WaitAndDispatch(bool /*outermost*/) {
  if (!DispatchOne()) WaitForMessage();
}

// ---- Test side ----

void SimulatedPlatform::FastForwardBy(std::int64_t ms) {
  target_ms_ = now_ms_ + ms;
  HandOverAndWait();
  now_ms_ = std::max(now_ms_, target_ms_);
}

void SimulatedPlatform::AdvanceClock(std::int64_t ms) {
  now_ms_ += ms;
  target_ms_ = now_ms_;
}

void SimulatedPlatform::RunPending() {
  target_ms_ = now_ms_;
  HandOverAndWait();
}

void SimulatedPlatform::ShiftLocalClock(std::int64_t ms) { local_shift_ms_ += ms; }

void SimulatedPlatform::SetTickLateness(std::function<std::int64_t()> lateness) {
  lateness_ = std::move(lateness);
  WakeAt(wake_asked_);  // the pending wake-up too comes as late as the new setting says
}

void SimulatedPlatform::SetMessageObserver(std::function<void()> observer) {
  observer_ = std::move(observer);
}

void SimulatedPlatform::SetRepaintCost(const TForm& form, std::int64_t ms) {
  WindowOf(form)->repaint_cost_ms = ms;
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
  Post([&form, x, y, button, press] {
    if (press) {
      form.PointerDown(button, x, y);
    } else {
      form.PointerUp(button, x, y);
    }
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

void SimulatedPlatform::MovePointer(TForm& form, int x, int y) {
  Post([this, &form, x, y] {
    if (pointer_ && pointer_->form != &form) {
      pointer_->form->PointerOver(nullptr);  // it left that window
    }
    pointer_ = PointerPlace{&form, x, y};
    form.PointerOver(form.ControlAt(x, y));
  });
  RunPending();
}

std::string SimulatedPlatform::HintShown() const {
  if (!pointer_) return "";
  const TControl* element = pointer_->form->HintAt(pointer_->x, pointer_->y);
  return element != nullptr ? element->Hint() : "";
}

void SimulatedPlatform::PressKey(TForm& form, TKey key, int repeats) {
  Post([&form, key] { form.KeyDown(key, false); });
  for (int i = 0; i < repeats; ++i) Post([&form, key] { form.KeyDown(key, true); });
  Post([&form, key] { form.KeyUp(key); });
  RunPending();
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

void SimulatedPlatform::DeliverWindowManagerFrames() {
  Post([this] {
    for (SimulatedWindow* window : std::vector<SimulatedWindow*>(windows_)) window->DeliverFrame();
  });
  RunPending();
}

void SimulatedPlatform::DestroyWindowByOtherProgram(TForm& form) {
  Post([&form] { form.NativeDestroyed(); });
  RunPending();
}

TSize SimulatedPlatform::MeasureText(const std::string& text, const TFont& font) {
  measured_texts_.push_back(text);
  SimTextMeasure measure;
  return MeasureLine(measure, font, text);
}

// ---- Windows ----

std::unique_ptr<NativeWindow> SimulatedPlatform::CreateNativeWindow(TForm& form,
                                                                    const TCreateParams& params) {
  return std::make_unique<SimulatedWindow>(*this, form, params);
}

void SimulatedPlatform::Raise(SimulatedWindow* window) {
  std::erase(windows_, window);
  // Topmost windows stay above the others; a raised window goes to the top of its layer.
  auto first_topmost = std::find_if(windows_.begin(), windows_.end(),
                                    [](const SimulatedWindow* w) { return w->record().topmost; });
  if (window->record().topmost) {
    windows_.push_back(window);
  } else {
    windows_.insert(first_topmost, window);
  }
}

SimulatedWindow* SimulatedPlatform::WindowOf(const TForm& form) const {
  return static_cast<SimulatedWindow*>(form.Native());
}

const SimulatedWindowRecord& SimulatedPlatform::WindowRecord(const TForm& form) const {
  return WindowOf(form)->record();
}

std::vector<const TForm*> SimulatedPlatform::Stacking() const {
  std::vector<const TForm*> forms;
  for (const SimulatedWindow* window : windows_) forms.push_back(&window->form());
  return forms;
}

}  // namespace kirametoro
