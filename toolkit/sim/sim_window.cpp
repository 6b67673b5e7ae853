/*
 * Stands in for the native window of a form: each call changes a record that tests read, and
 * repaints are paid for in virtual time. The desktop's list holds only shown windows, so showing,
 * rebuilding and topmost placement go through Raise, and hiding through Remove. Once tracking is
 * on, PaintAll takes the places of all drawn elements afresh and RepaintDrawn updates them for one
 * changed element.
 */
#include "toolkit/sim/sim_window.h"

#include <algorithm>
#include <utility>

#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/paint/painter.h"
#include "toolkit/sim/sim_clock.h"

namespace kirametoro {

void SimulatedDesktop::Raise(SimulatedWindow* window) {
  // Erasing comes before the search: it would invalidate the iterator, and the window could find
  // itself as the first topmost one.
  std::erase(windows_, window);
  // Topmost windows stay above the others; a raised window goes to the top of its layer.
  auto first_topmost = std::find_if(windows_.begin(), windows_.end(),
                                    [](const SimulatedWindow* w) { return w->record().topmost; });
  if (window->record().topmost) {
    windows_.push_back(window);
  } else {
    // With no topmost window this is the end. Raising A in A, B, T with T topmost gives B, A, T.
    windows_.insert(first_topmost, window);
  }
}

void SimulatedDesktop::Remove(SimulatedWindow* window) { std::erase(windows_, window); }

SimulatedWindow::SimulatedWindow(SimulatedDesktop& desktop, VirtualClock& clock, TForm& form,
                                 const TCreateParams& params)
    : desktop_(desktop), clock_(clock), form_(form) {
  record_.params = params;
  record_.topmost = params.form_style == TFormStyle::fsStayOnTop;
}

void SimulatedWindow::Rebuild(const TCreateParams& params) {
  record_.params = params;
  ++record_.creations;
  // The layer follows the style again, so an earlier PlaceInTopmostLayer does not outlast a
  // rebuild.
  record_.topmost = params.form_style == TFormStyle::fsStayOnTop;
  if (record_.visible) desktop_.Raise(this);
}

void SimulatedWindow::ShowWindow() {
  if (desktop_.LateFrame() && !frame_reported_) late_frame_ = desktop_.LateFrame();
  record_.visible = true;
  ++record_.activations;
  // Visible and stacked before the application hears of the activation, and visible before
  // PaintAll, which otherwise finds nothing showing.
  desktop_.Raise(this);
  form_.Application().FormActivated(form_);
  PaintAll();
}

void SimulatedWindow::HideWindow() {
  record_.visible = false;
  desktop_.Remove(this);
}

void SimulatedWindow::PlaceInTopmostLayer() {
  record_.topmost = true;
  ++record_.topmost_placements;
  if (record_.visible) desktop_.Raise(this);
}

TFrameExtents SimulatedWindow::FrameExtents() const {
  if (record_.params.border_style == TBorderStyle::bsNone) return {};
  return frame_reported_ ? reported_frame_ : SimulatedDesktop::kTitledFrame;
}

void SimulatedWindow::DeliverFrame() {
  if (!late_frame_ || !record_.visible) return;
  // The exchange empties late_frame_, so a frame is delivered once; a hidden window keeps its own
  // pending. Both fields are set before the form is told, so FrameExtents already answers with the
  // new frame.
  reported_frame_ = *std::exchange(late_frame_, std::nullopt);
  frame_reported_ = true;
  form_.NativeFrameChanged();
}

void SimulatedWindow::TrackPaintedPlaces() {
  places_.emplace();
  PaintAll();
}

void SimulatedWindow::RepaintDrawn(const TControl& element) {
  std::optional<TRect> place;
  if (places_) place = places_->Changed(measure_, element, Shows(element.Parent()));
  if (place) {
    record_.drawn_repaints.push_back({&element, *place});
    // After ten repaints the deque holds the last eight and the count says ten.
    if (record_.drawn_repaints.size() > SimulatedWindowRecord::kKeptRepaints)
      record_.drawn_repaints.pop_front();
    ++record_.drawn_repaint_count;
  }
  Repaint();
}

void SimulatedWindow::Repaint() { clock_.Pass(repaint_cost_ms); }

void SimulatedWindow::PaintAll() {
  if (!places_) return;
  // Cleared first, so elements that no longer show keep no old place.
  places_->Clear();
  for (const auto& element : form_.Elements()) {
    if (element->HasNativeWindow() || !element->Visible() || !Shows(element->Parent())) continue;
    places_->Painted(*element, PaintedExtent(measure_, *element));
  }
}

// A null container leaves only the window's own visibility to decide.
bool SimulatedWindow::Shows(const TControl* container) const {
  for (; container != nullptr; container = container->Parent()) {
    if (!container->Visible()) return false;
  }
  return record_.visible;
}

}  // namespace kirametoro
