// Runs the whole program on the simulated desktop, starting at a given local time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alarm_window/unit2.h"
#include "app/program.h"
#include "main_window/unit1.h"
#include "toolkit/sim/sim_platform.h"

namespace kirametoro {

inline ClockReading At(int year, int month, int day, int hour, int minute, int second,
                       int millisecond = 0) {
  auto u16 = [](int v) { return static_cast<std::uint16_t>(v); };
  return {{u16(year), u16(month), u16(day)},
          {u16(hour), u16(minute), u16(second), u16(millisecond)}};
}

// The whole seconds that an eight-character countdown text ("HH:NN:SS") shows.
inline std::int64_t ShownSeconds(const std::string& text) {
  auto two = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  return two(0) * 3600 + two(3) * 60 + two(6);
}

enum class Mode { Clock, Duration };

// A countdown started at a whole second, as the tests start them, has its first alarm check one
// period later on the wall clock's tenth, which the timers keep 2 ms after.
constexpr std::int64_t kFirstCheckMs = 102;

class ProgramTest : public ::testing::Test {
 protected:
  void Launch(ClockReading start, TOsVersion version = {2, 6, 1}) {
    sim = std::make_unique<SimulatedPlatform>(start, version);
    sim->Launch([this] { RunProgram(*sim); });
  }
  // Ends the program of the last case and launches a fresh one, for tests that run each case of
  // a table on a program of its own.
  void Relaunch(ClockReading start) {
    EndProgram();
    Launch(start);
  }
  // The same with the simulated desktop prepared before the program starts on it.
  void Relaunch(ClockReading start, const std::function<void(SimulatedPlatform&)>& prepare) {
    EndProgram();
    sim = std::make_unique<SimulatedPlatform>(start);
    prepare(*sim);
    sim->Launch([this] { RunProgram(*sim); });
  }
  void TearDown() override { EndProgram(); }

  // Calls `seen` after every message, and whenever the program waits, with whether the alarm
  // window shows now and whether it showed the time before.
  void WatchAlarmWindow(std::function<void(bool shown, bool was_shown)> seen) {
    sim->SetMessageObserver([this, seen = std::move(seen), was_shown = false]() mutable {
      bool shown = form2().Visible();
      seen(shown, was_shown);
      was_shown = shown;
    });
  }

  TForm1& form1() const { return *Form1; }
  TForm2& form2() const { return *Form2; }

  void ChooseMode(Mode mode) {
    sim->Click(mode == Mode::Clock ? *form1().RadioButton1 : *form1().RadioButton2);
  }
  // Puts a set time in place as the step buttons would have left it.
  void SetTime(int hour, int minute) {
    sim->Call([this, hour, minute] {
      TForm1& f = form1();
      f.SpeedButton1->SetTag(hour);
      f.SpeedButton3->SetTag(hour);
      f.SpeedButton2->SetTag(minute);
      f.SpeedButton4->SetTag(minute);
      f.Edit1->SetText(std::to_string(hour / 10));
      f.Edit2->SetText(std::to_string(hour % 10));
      f.Edit3->SetText(std::to_string(minute / 10));
      f.Edit4->SetText(std::to_string(minute % 10));
    });
  }
  // Chooses the mode, sets the time and clicks the start button.
  void StartCountdown(Mode mode, int hour, int minute) {
    ChooseMode(mode);
    SetTime(hour, minute);
    sim->Click(*form1().Button1);
  }

  // The set time as the four digit cells show it.
  std::string Cells() const {
    return form1().Edit1->Text() + form1().Edit2->Text() + form1().Edit3->Text() +
           form1().Edit4->Text();
  }
  // The clock display as it reads: hours, minutes and seconds.
  std::string ClockDisplay() const { return form1().Label2->Caption() + form1().Label3->Caption(); }

  std::unique_ptr<SimulatedPlatform> sim;

 private:
  // The hooks go first: they may point at the locals of a case that has ended.
  void EndProgram() {
    if (!sim) return;
    sim->SetMessageObserver(nullptr);
    sim->SetTickLateness(nullptr);
    sim.reset();
  }
};

}  // namespace kirametoro
