// The simulated desktop's windows: what was done to each native window, and their stacking.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/platform.h"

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
  int system_moves = 0;
  int activations = 0;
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

 private:
  std::vector<SimulatedWindow*> windows_;
  std::optional<TFrameExtents> late_frame_;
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
  void StartSystemMove() override { ++record_.system_moves; }
  TFrameExtents FrameExtents() const override;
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

  // The window manager's frame arrives, if one is on its way.
  void DeliverFrame();

  const TForm& form() const { return form_; }
  const SimulatedWindowRecord& record() const { return record_; }
  std::int64_t repaint_cost_ms = 0;

 private:
  void Repaint();

  SimulatedDesktop& desktop_;
  VirtualClock& clock_;
  TForm& form_;
  SimulatedWindowRecord record_;
  std::optional<TFrameExtents> late_frame_;
  TFrameExtents reported_frame_;
  bool frame_reported_ = false;
};

}  // namespace kirametoro
