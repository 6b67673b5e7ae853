// The events a random journey is made of: each one a fixture call on the simulated desktop that
// can be printed as lines of C++ for a test on ProgramTest (program_fixture.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "alarm_window/unit2.h"
#include "main_window/unit1.h"
#include "toolkit/sim/sim_platform.h"

namespace kirametoro::journey {

enum class EventKind {
  Click,         // sim->Click(element)
  PressRelease,  // sim->Press(element, button); sim->Release(element2, button)
  ClickAt,       // sim->ClickAt(form, x, y, button)
  ClickPair,     // PostClick on the element, PostClick on element2, then RunPending
  FastForward,   // sim->FastForwardBy(ms)
  Stall,         // sim->AdvanceClock(ms); sim->RunPending()
  ShiftClock,    // sim->ShiftLocalClock(ms)
  Lateness,      // ticks late by 0 to ms (a seeded draw); 0 turns it off
  RepaintCost,   // sim->SetRepaintCost(form, ms)
  CloseButton,   // sim->PressCloseButton(form)
  CloseKey,      // sim->PressCloseKey(form)
  Move,          // sim->MoveWindowByUser(form, x, y)
};

// The two windows a journey acts on: Form1 and Form2.
enum class Window { Main, Alarm };

// An element of one of the windows, the same in every run of the program: its place among the
// elements its form declares, and the name the form gives it (for the printed replay).
struct Element {
  Window window = Window::Main;
  std::size_t index = 0;
  std::string name;

  // The element in the program that runs now.
  TControl& Resolve() const;
};

// The element a form's member holds (&TForm1::Button1), in the program that runs now.
Element ElementOf(Window window, const TControl& element);
template <class T>
Element Of(T* TForm1::*member) {
  return ElementOf(Window::Main, *(Form1->*member));
}
template <class T>
Element Of(T* TForm2::*member) {
  return ElementOf(Window::Alarm, *(Form2->*member));
}
// Every element the window's form declares, in the order it declares them.
std::vector<Element> ElementsOf(Window window);

struct Event {
  EventKind kind = EventKind::FastForward;
  Window window = Window::Main;
  Element element;
  Element element2;
  TMouseButton button = TMouseButton::mbLeft;
  std::int64_t ms = 0;
  int x = 0;
  int y = 0;
  std::uint32_t seed = 0;
};

// The window's form in the program that runs now.
TForm& FormOf(Window window);

void Execute(SimulatedPlatform& sim, const Event& event);
// The same event as lines of C++ for a test on ProgramTest (program_fixture.h).
std::string ToCpp(const Event& event);
std::string LaunchLine(const ClockReading& start);

}  // namespace kirametoro::journey
