/*
 * Turns a journey event either into calls on the simulated platform or into the C++ text of those
 * same calls, so that a random run can be replayed as a plain test. Both forms sit side by side in
 * one table row per kind of event, and Execute and ToCpp pick the row by the kind's number.
 * Elements are kept as a window and an index and looked up anew at each use, because a relaunch
 * replaces the forms. A change to how an event runs must be made in its printed text too, or the
 * replay differs from the run.
 */
#include "tests/sim/journey_events.h"

#include <cstdio>
#include <random>
#include <stdexcept>

#include "toolkit/form.h"

namespace kirametoro::journey {

namespace {

const char* FormCall(Window window) { return window == Window::Main ? "form1()" : "form2()"; }

const char* ButtonName(TMouseButton button) {
  switch (button) {
    case TMouseButton::mbLeft:
      return "TMouseButton::mbLeft";
    case TMouseButton::mbRight:
      return "TMouseButton::mbRight";
    case TMouseButton::mbMiddle:
      return "TMouseButton::mbMiddle";
  }
  // Reached only by a value outside the three buttons.
  return "";
}

// Yields text such as *form1().Button1; the star is there because the form's members are pointers
// and the platform's calls take references.
std::string ElementCall(const Element& element) {
  return std::string("*") + FormCall(element.window) + "." + element.name;
}

}  // namespace

// Reads the global pointer at each call, so the result belongs to the program running at that
// moment and should not be kept across a relaunch.
TForm& FormOf(Window window) {
  if (window == Window::Main) return *Form1;
  return *Form2;
}

// A bad index throws from at() instead of reading past the list.
TControl& Element::Resolve() const { return *FormOf(window).Elements().at(index); }

Element ElementOf(Window window, const TControl& element) {
  const auto& all = FormOf(window).Elements();
  // Matches by address, so an element of the other window is not found and ends in the throw
  // below.
  for (std::size_t index = 0; index < all.size(); ++index) {
    if (all[index].get() == &element) return {window, index, element.Name()};
  }
  throw std::logic_error(element.Name() + " is not an element of that window");
}

std::vector<Element> ElementsOf(Window window) {
  std::vector<Element> elements;
  for (const auto& element : FormOf(window).Elements()) {
    elements.push_back(ElementOf(window, *element));
  }
  return elements;
}

namespace {

std::string Number(std::int64_t value) { return std::to_string(value); }

// How each kind of event runs, and the same as fixture calls; in the order of EventKind.
struct EventCalls {
  EventKind kind;
  void (*run)(SimulatedPlatform& sim, const Event& e);
  std::string (*cpp)(const Event& e);
};
// The lambdas capture nothing and so convert to plain function pointers, which lets the table be
// built and checked at compile time.
constexpr EventCalls kEventCalls[] = {
    {EventKind::Click,
     [](SimulatedPlatform& sim, const Event& e) { sim.Click(e.element.Resolve()); },
     [](const Event& e) { return "sim->Click(" + ElementCall(e.element) + ");"; }},
    {EventKind::PressRelease,
     [](SimulatedPlatform& sim, const Event& e) {
       // The release may land on another element than the press, which makes it no click.
       sim.Press(e.element.Resolve(), e.button);
       sim.Release(e.element2.Resolve(), e.button);
     },
     [](const Event& e) {
       return "sim->Press(" + ElementCall(e.element) + ", " + ButtonName(e.button) +
              ");\nsim->Release(" + ElementCall(e.element2) + ", " + ButtonName(e.button) + ");";
     }},
    {EventKind::ClickAt,
     [](SimulatedPlatform& sim, const Event& e) {
       sim.ClickAt(FormOf(e.window), e.x, e.y, e.button);
     },
     [](const Event& e) {
       return std::string("sim->ClickAt(") + FormCall(e.window) + ", " + Number(e.x) + ", " +
              Number(e.y) + ", " + ButtonName(e.button) + ");";
     }},
    {EventKind::ClickPair,
     [](SimulatedPlatform& sim, const Event& e) {
       // Both clicks are queued before any message runs, so the second can arrive while the first
       // one's sequence is still at work.
       sim.PostClick(e.element.Resolve());
       sim.PostClick(e.element2.Resolve());
       sim.RunPending();
     },
     [](const Event& e) {
       return "sim->PostClick(" + ElementCall(e.element) + ");\nsim->PostClick(" +
              ElementCall(e.element2) + ");\nsim->RunPending();";
     }},
    {EventKind::FastForward,
     [](SimulatedPlatform& sim, const Event& e) { sim.FastForwardBy(e.ms); },
     [](const Event& e) { return "sim->FastForwardBy(" + Number(e.ms) + ");"; }},
    {EventKind::Stall,
     [](SimulatedPlatform& sim, const Event& e) {
       // The clock jumps without running the ticks it passes; what is overdue is delivered
       // afterwards.
       sim.AdvanceClock(e.ms);
       sim.RunPending();
     },
     [](const Event& e) { return "sim->AdvanceClock(" + Number(e.ms) + ");\nsim->RunPending();"; }},
    {EventKind::ShiftClock,
     [](SimulatedPlatform& sim, const Event& e) { sim.ShiftLocalClock(e.ms); },
     [](const Event& e) { return "sim->ShiftLocalClock(" + Number(e.ms) + ");"; }},
    {EventKind::Lateness,
     [](SimulatedPlatform& sim, const Event& e) {
       if (e.ms == 0) {
         sim.SetTickLateness(nullptr);
         return;
       }
       // The modulus is one above the limit, so the limit itself can be drawn: 90 gives 0 to 90.
       // The lambda owns its generator and is mutable because each draw advances it.
       sim.SetTickLateness([random = std::mt19937(e.seed), range = e.ms + 1]() mutable {
         return static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(range));
       });
     },
     [](const Event& e) -> std::string {
       if (e.ms == 0) return "sim->SetTickLateness(nullptr);";
       // Prints the same seed and modulus as the run above uses, so the replay draws the same
       // delays.
       return "sim->SetTickLateness([random = std::mt19937(" + Number(e.seed) +
              "u)]() mutable { return static_cast<std::int64_t>(random() % " + Number(e.ms + 1) +
              "); });";
     }},
    {EventKind::RepaintCost,
     [](SimulatedPlatform& sim, const Event& e) { sim.SetRepaintCost(FormOf(e.window), e.ms); },
     [](const Event& e) {
       return std::string("sim->SetRepaintCost(") + FormCall(e.window) + ", " + Number(e.ms) + ");";
     }},
    {EventKind::CloseButton,
     [](SimulatedPlatform& sim, const Event& e) { sim.PressCloseButton(FormOf(e.window)); },
     [](const Event& e) {
       return std::string("sim->PressCloseButton(") + FormCall(e.window) + ");";
     }},
    {EventKind::CloseKey,
     [](SimulatedPlatform& sim, const Event& e) { sim.PressCloseKey(FormOf(e.window)); },
     [](const Event& e) { return std::string("sim->PressCloseKey(") + FormCall(e.window) + ");"; }},
    {EventKind::Move,
     [](SimulatedPlatform& sim, const Event& e) {
       sim.MoveWindowByUser(FormOf(e.window), e.x, e.y);
     },
     [](const Event& e) {
       return std::string("sim->MoveWindowByUser(") + FormCall(e.window) + ", " + Number(e.x) +
              ", " + Number(e.y) + ");";
     }},
};

constexpr bool InEventKindOrder() {
  for (std::size_t i = 0; i < std::size(kEventCalls); ++i) {
    if (kEventCalls[i].kind != static_cast<EventKind>(i)) return false;
  }
  // Takes the count from Move, which therefore has to remain the last kind in the enumeration.
  return std::size(kEventCalls) == static_cast<std::size_t>(EventKind::Move) + 1;
}
static_assert(InEventKindOrder(), "one row per EventKind, in its order");

// Indexes without a search, which is correct only because the assertion above holds the rows in
// the order of the kinds.
const EventCalls& CallsOf(EventKind kind) { return kEventCalls[static_cast<std::size_t>(kind)]; }

}  // namespace

void Execute(SimulatedPlatform& sim, const Event& e) { CallsOf(e.kind).run(sim, e); }

std::string ToCpp(const Event& e) { return CallsOf(e.kind).cpp(e); }

// Prints the start as a fixture call, for example Launch(At(2024, 1, 1, 12, 0, 0, 0)); with the
// milliseconds last.
std::string LaunchLine(const ClockReading& s) {
  char line[96];
  std::snprintf(line, sizeof line, "Launch(At(%d, %d, %d, %d, %d, %d, %d));", s.date.year,
                s.date.month, s.date.day, s.time.hour, s.time.minute, s.time.second,
                s.time.millisecond);
  return line;
}

}  // namespace kirametoro::journey
