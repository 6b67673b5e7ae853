// The painter's canvas on the simulated desktop: it draws nothing and records every call, so a
// test can read where each rectangle, character and picture would go.
#pragma once

#include <string>
#include <vector>

#include "toolkit/paint/canvas.h"

namespace kirametoro {

// Every face spaces its characters as a fixed-pitch one does: a character Shift-JIS writes in one
// byte takes half the size, rounded up, any other the size; a line is the size high.
class SimTextMeasure : public TextMeasure {
 public:
  int LineHeight(const TFont& face) override { return face.size; }
  const std::vector<int>& Advances(const TFont& face, std::string_view text) override;

 private:
  std::vector<int> advances_;
};

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas() : Canvas(measure_) {}

  struct Call {
    enum Kind { Fill, Text, Image, Silhouette } kind;
    TRect rect;  // a fill's rectangle; a picture's place and size; a text's line top in `top`
    TColor color = 0;
    std::string text;
    std::vector<int> lefts;
    TFont face;
  };

  bool Touches(const TRect& /*rect*/) const override { return true; }
  void Fill(const TRect& rect, TColor color) override;
  void Text(int top, const std::vector<int>& lefts, const TFont& face, std::string_view text,
            TColor color) override;
  // Recorded as an Image, or a Silhouette when only a colour is drawn.
  void Image(int left, int top, const Picture& picture, std::optional<TColor> only) override;

  const std::vector<Call>& Calls() const { return calls_; }
  // The calls of one kind, in order.
  std::vector<Call> Of(Call::Kind kind) const;

 private:
  SimTextMeasure measure_;
  std::vector<Call> calls_;
};

}  // namespace kirametoro
