/*
 * Runs the program and the test in turns: the test hands over, and the program dispatches messages
 * and timer ticks until nothing is left to do up to the target time, then hands back. Virtual time
 * moves on to the next wake-up or the target instead of being waited for. The queue, the clock and
 * the target are shared by both sides, which relies on only one of them running at a time.
 */
#include "toolkit/sim/sim_platform.h"

#include <utility>

#include "toolkit/form.h"
#include "toolkit/paint/text_layout.h"
#include "toolkit/sim/sim_canvas.h"

namespace kirametoro {

SimulatedPlatform::SimulatedPlatform(ClockReading start, TOsVersion version)
    : clock_(start), version_(version) {}

// The program may hand back several times while it winds down, so it gets turns until it has
// finished, and only then is it joined.
SimulatedPlatform::~SimulatedPlatform() {
  if (turns_.Started()) {
    PostQuit();
    while (!turns_.Finished()) HandOverAndWait();
    turns_.Join();
  }
}

// ---- Turn taking ----

void SimulatedPlatform::Launch(std::function<void()> program) {
  turns_.Start(std::move(program));
  HandOverAndWait();
}

void SimulatedPlatform::HandOverAndWait() {
  turns_.HandOver();
  // A program that died of an exception fails the test that drove it (not the destructor).
  if (QuitPosted()) return;
  if (std::exception_ptr failure = turns_.TakeFailure()) std::rethrow_exception(failure);
}

// ---- Program side ----

bool SimulatedPlatform::DispatchOne() {
  if (!queue_.empty()) {
    auto message = std::move(queue_.front());
    // Off the queue before it runs, so a message that dispatches others itself does not meet
    // itself at the front again.
    queue_.pop_front();
    message();
    if (observer_) observer_();
    return true;
  }
  if (!clock_.WakeIfDue()) return false;
  if (observer_) observer_();
  return true;
}

// Reached when nothing is due. At 1000 with target 2000 and a wake-up at 1300, the clock goes to
// 1300 and the program keeps its turn to run the tick; with no wake-up by 2000, it goes to 2000
// and the test takes over.
void SimulatedPlatform::WaitForMessage() {
  if (observer_) observer_();
  if (target_ms_ > clock_.NowMs()) {
    std::optional<std::int64_t> wake = clock_.WakeTime();
    if (wake && *wake <= target_ms_) {
      clock_.MoveTo(*wake);
      return;
    }
    clock_.MoveTo(target_ms_);
  }
  turns_.HandBack();
}

void SimulatedPlatform::DispatchWaiting() {
  while (!QuitPosted() && DispatchOne()) {
  }
}

void SimulatedPlatform::WaitAndDispatch(bool /*outermost*/) {
  if (!DispatchOne()) WaitForMessage();
}

// ---- Test side: time ----

void SimulatedPlatform::FastForwardBy(std::int64_t ms) {
  target_ms_ = clock_.NowMs() + ms;
  HandOverAndWait();
  // Covers a program that ended before it reached the target; the clock never goes back.
  clock_.MoveTo(target_ms_);
}

// The program gets no turn here, so ticks that fall due wait for the next one.
void SimulatedPlatform::AdvanceClock(std::int64_t ms) {
  clock_.Pass(ms);
  target_ms_ = clock_.NowMs();
}

// With the target at the present, only posted messages and ticks already due can run.
void SimulatedPlatform::RunPending() {
  target_ms_ = clock_.NowMs();
  HandOverAndWait();
}

void SimulatedPlatform::ShiftLocalClock(std::int64_t ms) { clock_.ShiftLocal(ms); }

void SimulatedPlatform::SetTickLateness(std::function<std::int64_t()> lateness) {
  clock_.SetLateness(std::move(lateness));
}

void SimulatedPlatform::SetMessageObserver(std::function<void()> observer) {
  observer_ = std::move(observer);
}

void SimulatedPlatform::SetRepaintCost(const TForm& form, std::int64_t ms) {
  WindowOf(form)->repaint_cost_ms = ms;
}

void SimulatedPlatform::TrackPaintedPlaces(const TForm& form) {
  Call([this, &form] { WindowOf(form)->TrackPaintedPlaces(); });
}

TSize SimulatedPlatform::MeasureText(const std::string& text, const TFont& font) {
  measured_texts_.push_back(text);
  SimTextMeasure measure;
  return MeasureLine(measure, font, text);
}

// ---- Windows ----

std::unique_ptr<NativeWindow> SimulatedPlatform::CreateNativeWindow(TForm& form,
                                                                    const TCreateParams& params) {
  return std::make_unique<SimulatedWindow>(desktop_, clock_, form, params);
}

// The cast holds because CreateNativeWindow makes this kind alone. The result is null for a form
// without a native window.
SimulatedWindow* SimulatedPlatform::WindowOf(const TForm& form) const {
  return static_cast<SimulatedWindow*>(form.Native());
}

void SimulatedPlatform::ShowPointerEffects(const TForm& form, const PointerEffects& effects) {
  SimulatedWindow* window = WindowOf(form);
  if (window == nullptr) return;
  effects.ForEachRepaint([window](const TControl& element) { window->RepaintDrawn(element); });
}

const SimulatedWindowRecord& SimulatedPlatform::WindowRecord(const TForm& form) const {
  return WindowOf(form)->record();
}

std::vector<const TForm*> SimulatedPlatform::Stacking() const {
  std::vector<const TForm*> forms;
  for (const SimulatedWindow* window : desktop_.Windows()) forms.push_back(&window->form());
  return forms;
}

void SimulatedPlatform::DeliverWindowManagerFrames() {
  Post([this] {
    // Walks a copy of the list, so a change in the stacking while a frame is delivered does not
    // upset the loop.
    for (SimulatedWindow* window : std::vector<SimulatedWindow*>(desktop_.Windows())) {
      window->DeliverFrame();
    }
  });
  RunPending();
}

}  // namespace kirametoro
