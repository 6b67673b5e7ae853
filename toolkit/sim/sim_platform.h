// A simulated desktop for tests: virtual time, a virtual message queue, synthetic input and a
// record of what was done to the windows. Deterministic: nothing waits on real time.
//
// It only stands in for the window system. The toolkit's rules (hit testing, click rules,
// which close requests a form takes, modal showing) live in TForm and are the same ones the
// real platforms use: synthetic input enters through TForm::PointerDown, PointerUp and
// UserClose at points of the client area, as a real platform's events do.
//
// What it reproduces:
// - A local wall clock that starts at a given reading and follows virtual time; it can be
//   shifted on its own (a daylight-saving change, the user setting the clock).
// - The toolkit's timer queue on virtual time, so timers keep the schedule the program ships
//   with (see timer_queue.h); the wake-up may be made late, as a loaded machine makes it.
// - One message queue: posted input and calls go before timer ticks.
// - Loops that nest: letting pending messages run, the main loop and modal loops.
// - The rebuild of a window on a change of border or form style, its stacking layer and the
//   system move, recorded per window.
// - What the desktop decides itself: only a window with a title bar has a close button, and
//   the close key reaches the topmost visible window. A window activates as it shows, and the
//   application hears of each activation; which window takes it when one hides is the
//   desktop's (the topmost shown), as under an X window manager.
// - Where a window's drawn elements last painted and what each change repaints, once a test
//   asks (TrackPaintedPlaces): the toolkit's PaintedPlaces, a whole window or a panel painting
//   at once as it shows.
// - One primary monitor of 1024 x 768 at 0, 0 unless the test sets others, and for titled
//   windows a frame of 3, 26, 3, 3 pixels.
//
// The program runs on a thread of its own, but never at the same time as the test: every
// test-side call hands the program the turn and waits until it is idle again (waiting for a
// message with nothing due), so tests read element properties between events safely.
//
// This class is the message queue and the test's handle; its parts are the turn taking
// (sim_turns), virtual time and the timers' wake-up (sim_clock), the windows and their stacking
// (sim_window), and the input a test posts (sim_input.cpp).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/platform.h"
#include "toolkit/pointer_effects.h"
#include "toolkit/sim/sim_clock.h"
#include "toolkit/sim/sim_turns.h"
#include "toolkit/sim/sim_window.h"

namespace kirametoro {

class TApplication;

// The client-area point at the centre of an element, where Click and Press aim.
std::pair<int, int> CentreOf(const TControl& element);

class SimulatedPlatform : public Platform {
 public:
  static constexpr TSize kScreen{1024, 768};
  static constexpr TFrameExtents kTitledFrame = SimulatedDesktop::kTitledFrame;

  explicit SimulatedPlatform(ClockReading start, TOsVersion version = {2, 6, 1});
  ~SimulatedPlatform() override;

  // ---- Test side ----
  // Starts `program` on the program thread and returns once it waits for messages.
  void Launch(std::function<void()> program);
  bool ProgramFinished() const { return turns_.Finished(); }

  // Runs every timer tick in due order until `ms` of virtual time have passed.
  void FastForwardBy(std::int64_t ms);
  // Moves virtual time on without running anything, as a busy thread or a sleeping machine
  // would; each timer that fell due meanwhile delivers one tick at the next RunPending.
  void AdvanceClock(std::int64_t ms);
  // Dispatches whatever is due now.
  void RunPending();
  // Moves the local wall clock alone (timers keep their schedule).
  void ShiftLocalClock(std::int64_t ms);
  // Each wake-up for the timers, the pending one included, comes this many milliseconds late
  // (for jittered schedules).
  void SetTickLateness(std::function<std::int64_t()> lateness);
  // Runs on the program thread after every message, nested ones included, and whenever the
  // program waits: a place to check invariants or record what it shows between two events.
  void SetMessageObserver(std::function<void()> observer);
  // Every change drawn on the form's window keeps the thread busy this long (a slow repaint),
  // so timers can fall due inside a handler.
  void SetRepaintCost(const TForm& form, std::int64_t ms);
  // From now on the form's window keeps where its drawn elements paint, as a real platform
  // does, and records the rectangle each change repaints (WindowRecord's drawn_repaints).
  void TrackPaintedPlaces(const TForm& form);
  std::int64_t ElapsedMs() const { return clock_.NowMs(); }
  ClockReading LocalTime() const { return clock_.LocalTime(); }

  // Input. Each posts its messages and runs the program until it is idle again.
  void Click(const TControl& element);
  void Press(const TControl& element, TMouseButton button = TMouseButton::mbLeft);
  void Release(const TControl& element, TMouseButton button = TMouseButton::mbLeft);
  // A press and release at a point of the form's client area, on whatever lies there.
  void ClickAt(TForm& form, int x, int y, TMouseButton button = TMouseButton::mbLeft);
  // A press and release at once (a touchpad tap): both are over before the program hears of the
  // press.
  void TapAt(TForm& form, int x, int y);
  // The pointer moves to a point of the form's client area, over whatever lies there.
  void MovePointer(TForm& form, int x, int y);
  // The hint the desktop shows with the pointer where it last moved ("" for none), as the form
  // decides it.
  std::string HintShown() const;
  // The cursor the desktop shows there, as the form decides it.
  TCursor CursorShown() const;
  // A key pressed and released on the form, going down `repeats` more times as a held key does.
  void PressKey(TForm& form, TKey key, int repeats = 0);
  // The same where the keyboard is: each of the key's events goes to the window that is active
  // as it arrives, the topmost one shown, so a held key's repeats reach the window that comes up
  // when the first press closed another.
  void TypeKey(TKey key, int repeats = 0);
  // The close button of the title bar, and a close request from the keyboard.
  void PressCloseButton(TForm& form);
  void PressCloseKey(TForm& form);
  // The user drags the window to a new place (after a system move started).
  void MoveWindowByUser(TForm& form, int left, int top);
  // Titled windows shown from now on get this frame from the window manager, but only once
  // DeliverWindowManagerFrames is called; until then the platform guesses kTitledFrame.
  void SetLateWindowManagerFrame(TFrameExtents frame) { desktop_.SetLateFrame(frame); }
  // The window manager reports the frames of the windows it has framed since.
  void DeliverWindowManagerFrames();
  // The monitors the program starts on (before Launch), or that the desktop changes to while it
  // runs, which the program then hears of.
  void SetMonitors(std::vector<TMonitor> monitors);
  // A close request sent to the window from outside: the taskbar entry's "Close", the window
  // manager's close (WM_DELETE_WINDOW), WM_CLOSE from another program.
  void RequestClose(TForm& form);
  // "Close" on a taskbar entry that stands for the whole program (as the Windows one does).
  void RequestProgramClose(TApplication& application);
  // The user activates the window (a click on its title bar): it comes to the front, and the
  // application hears of it as of every activation.
  void ActivateByUser(TForm& form);
  // Another program destroys the form's native window (an xkill-like tool).
  void DestroyWindowByOtherProgram(TForm& form);
  // Runs `call` on the program thread as a message.
  void Call(std::function<void()> call);
  // Queues messages without running them, so they are pending when the program next lets
  // messages run.
  void PostClick(const TControl& element);
  void Post(std::function<void()> call);

  const SimulatedWindowRecord& WindowRecord(const TForm& form) const;
  // Bottom to top: the order of the visible windows on the screen.
  std::vector<const TForm*> Stacking() const;
  const std::string& ApplicationTitle() const { return application_title_; }
  // Whether the taskbar entry shows the application minimised.
  bool ApplicationMinimized() const { return application_minimized_; }

  // ---- Platform ----
  ClockReading ReadLocalClock() override { return LocalTime(); }
  std::unique_ptr<NativeWindow> CreateNativeWindow(TForm& form,
                                                   const TCreateParams& params) override;
  TimerQueue& Timers() override { return clock_.Timers(); }
  std::vector<TMonitor> Monitors() override { return monitors_; }
  // Lines laid out by the painter's rules in faces of a fixed metric (SimTextMeasure): a
  // character of the ASCII range is half the font size wide (rounded up), any other one the font
  // size, bold adds a pixel to each; a line is the font size high.
  TSize MeasureText(const std::string& text, const TFont& font) override;
  // The texts measured so far, in order.
  const std::vector<std::string>& MeasuredTexts() const { return measured_texts_; }
  TOsVersion SystemVersion() override { return version_; }
  void SetApplicationTitle(const std::string& title) override { application_title_ = title; }
  void SetApplicationMinimized(bool minimized) override { application_minimized_ = minimized; }

 private:
  // ---- Message loop ----
  void DispatchWaiting() override;
  void WaitAndDispatch(bool outermost) override;
  void WakeUp() override {}  // the program waits only by handing the turn to the test

  // Program side.
  bool DispatchOne();
  void WaitForMessage();
  // Test side.
  void HandOverAndWait();
  void PostPointer(const TControl& element, TMouseButton button, bool press);
  void PostPointerAt(TForm& form, int x, int y, TMouseButton button, bool press);

  SimulatedWindow* WindowOf(const TForm& form) const;
  // Repaints what a pointer entry says looks different, as a real platform does.
  void ShowPointerEffects(const TForm& form, const PointerEffects& effects);

  VirtualClock clock_;
  std::int64_t target_ms_ = 0;  // how far the test lets virtual time run
  TOsVersion version_;
  std::vector<std::string> measured_texts_;
  std::string application_title_;
  bool application_minimized_ = false;
  std::function<void()> observer_;
  std::deque<std::function<void()>> queue_;
  struct PointerPlace {
    TForm* form;
    int x, y;
  };
  std::optional<PointerPlace> pointer_;
  std::vector<TMonitor> monitors_{{{0, 0, kScreen.width, kScreen.height}, true}};
  SimulatedDesktop desktop_;
  TurnTaking turns_;
};

}  // namespace kirametoro
