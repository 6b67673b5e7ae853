/*
 * Stands in for text measuring and drawing with plain arithmetic and a list of calls. Widths come
 * from the bytes of the text alone, so expected positions can be worked out by hand.
 */
#include "toolkit/sim/sim_canvas.h"

namespace kirametoro {

// Gives one advance for each character, not each byte: at size 10, "a時" gives 5 and 10, as
// continuation bytes add nothing. The result is the member list, which the next call overwrites.
const std::vector<int>& SimTextMeasure::Advances(const TFont& face, std::string_view text) {
  std::vector<int>& advances = advances_;
  advances.clear();
  for (unsigned char byte : text) {
    if (byte < 0x80) {
      advances.push_back((face.size + 1) / 2);
    } else if ((byte & 0xC0) != 0x80) {
      advances.push_back(face.size);  // the lead byte of a UTF-8 sequence: one wide character
    }
  }
  return advances;
}

void RecordingCanvas::Fill(const TRect& rect, TColor color) {
  calls_.push_back({Call::Fill, rect, color, {}, {}, {}});
}

void RecordingCanvas::Text(int top, const std::vector<int>& lefts, const TFont& face,
                           std::string_view text, TColor color) {
  calls_.push_back({Call::Text, {0, top, 0, 0}, color, std::string(text), lefts, face});
}

// Without a colour in `only`, the recorded colour is 0 and the kind tells the two cases apart.
void RecordingCanvas::Image(int left, int top, const Picture& picture, std::optional<TColor> only) {
  calls_.push_back({only ? Call::Silhouette : Call::Image,
                    {left, top, picture.width, picture.height},
                    only.value_or(0),
                    {},
                    {},
                    {}});
}

std::vector<RecordingCanvas::Call> RecordingCanvas::Of(Call::Kind kind) const {
  std::vector<Call> found;
  for (const Call& call : calls_) {
    if (call.kind == kind) found.push_back(call);
  }
  return found;
}

}  // namespace kirametoro
