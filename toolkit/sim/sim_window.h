// The simulated desktop's windows: what was done to each native window, and their stacking.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "toolkit/paint/painted_places.h"
#include "toolkit/platform.h"
#include "toolkit/sim/sim_canvas.h"

namespace kirametoro {

class VirtualClock;
class SimulatedWindow;

// What was done to one native window.
struct SimulatedWindowRecord {
  bool visible = false;
  bool topmost = false;
  TCreateParams params;  // the latest creation parameters
  int creations = 1;     // the first creation and every rebuild
  int topmost_placements = 0;
  int system_moves = 0;  // moves started
  bool moving = false;   // a move is under way: the window follows the pointer
  int activations = 0;
  int full_refreshes = 0;  // the whole window repainted
  // Once a test tracks the window's painted places: the rectangles repainted for drawn
  // elements' changes, in their containers' coordinates; the latest few, newest last, and how
  // many there were in all.
  struct DrawnRepaint {
    const TControl* element;
    TRect place;
  };
  static constexpr std::size_t kKeptRepaints = 8;
  std::deque<DrawnRepaint> drawn_repaints;
  int drawn_repaint_count = 0;
  bool modal = false;
};

// The visible windows in their stacking order, and the frames the window manager draws.
class SimulatedDesktop {
 public:
  static constexpr TFrameExtents kTitledFrame{3, 26, 3, 3};

  // Puts a shown window at the top of its layer; topmost windows stay above the others.
  void Raise(SimulatedWindow* window);
  void Remove(SimulatedWindow* window);
  // Bottom to top.
  const std::vector<SimulatedWindow*>& Windows() const { return windows_; }
  // The frame the window manager reports late for titled windows shown from now on.
  const std::optional<TFrameExtents>& LateFrame() const { return late_frame_; }
  void SetLateFrame(TFrameExtents frame) { late_frame_ = frame; }
  // The left button as the user holds it, ahead of the program hearing of it.
  bool LeftButtonHeld() const { return left_button_held_; }
  void SetLeftButtonHeld(bool held) { left_button_held_ = held; }

 private:
  std::vector<SimulatedWindow*> windows_;
  std::optional<TFrameExtents> late_frame_;
  std::atomic<bool> left_button_held_ = false;  // set by the test, read by the program
};

class SimulatedWindow : public NativeWindow {
 public:
  SimulatedWindow(SimulatedDesktop& desktop, VirtualClock& clock, TForm& form,
                  const TCreateParams& params);
  ~SimulatedWindow() override { desktop_.Remove(this); }

  void Rebuild(const TCreateParams& params) override;
  void ShowWindow() override;
  void HideWindow() override;
  void PlaceInTopmostLayer() override;
  void SetModal(bool modal) override { record_.modal = modal; }
  bool LeftButtonHeld() const override { return desktop_.LeftButtonHeld(); }
  bool StartSystemMove() override {
    ++record_.system_moves;
    record_.moving = true;
    return true;
  }
  void EndSystemMove() override { record_.moving = false; }
  TFrameExtents FrameExtents() const override;
  // Each change that shows on the screen costs a repaint; a hint shows only as the pointer
  // rests, and a screen reader is no repaint.
  void ApplyFormCaption() override { Repaint(); }
  void ApplyFormBounds() override { Repaint(); }
  void ApplyFormColor() override { Repaint(); }
  void ApplyFormEnabled() override {}  // the form's elements are refreshed next
  void ApplyFocus() override { Repaint(); }
  void RefreshAll() override {
    ++record_.full_refreshes;
    PaintAll();
    Repaint();
  }
  // A panel that shows again paints all of itself.
  void MirrorNative(const TControl& /*element*/, Property property) override {
    if (property == Property::Visible) PaintAll();
    Repaint();
  }
  // Painted at once where the toolkit says: the places are taken as a real paint takes them.
  void RepaintDrawn(const TControl& element) override;
  void DrawnMoved(const TControl& /*element*/) override {}  // repainted next
  void DrawnCursorChanged(const TControl& /*element*/) override { Repaint(); }
  void AccessibleChanged() override {}

  // The window manager's frame arrives, if one is on its way.
  void DeliverFrame();

  const TForm& form() const { return form_; }
  TForm& form() { return form_; }
  const SimulatedWindowRecord& record() const { return record_; }
  std::int64_t repaint_cost_ms = 0;
  // Keeps where the drawn elements paint, by the toolkit's PaintedPlaces, and records each
  // change's repaint. Off by default: the places are taken by measuring the labels, which the
  // program otherwise measures only as their sizes are read.
  void TrackPaintedPlaces();

 private:
  void Repaint();
  // Every drawn element that shows is where it paints now, as the whole window paints.
  void PaintAll();
  // Whether the window shows and every container from `container` up does.
  bool Shows(const TControl* container) const;

  SimulatedDesktop& desktop_;
  VirtualClock& clock_;
  TForm& form_;
  SimulatedWindowRecord record_;
  std::optional<TFrameExtents> late_frame_;
  TFrameExtents reported_frame_;
  SimTextMeasure measure_;
  std::optional<PaintedPlaces> places_;
  bool frame_reported_ = false;
};

}  // namespace kirametoro
