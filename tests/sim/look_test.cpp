// The classic look as the painter draws it on every platform, recorded on the simulated desktop:
// where the characters of the windows' texts go, and how a speed button's looks differ.
#include <string_view>
#include <vector>

#include "program_fixture.h"
#include "toolkit/paint/painter.h"
#include "toolkit/paint/text_layout.h"
#include "toolkit/sim/sim_canvas.h"

namespace kirametoro {
namespace {

using Call = RecordingCanvas::Call;
using LookTest = ProgramTest;

ButtonLook Idle(const TControl& element, const TRect& /*extent*/) {
  return {element.Enabled(), false, false};
}

// The characters' left edges of each text drawn, in drawing order.
std::vector<std::pair<std::string, std::vector<int>>> Texts(const RecordingCanvas& canvas) {
  std::vector<std::pair<std::string, std::vector<int>>> texts;
  for (const Call& call : canvas.Of(Call::Text)) texts.emplace_back(call.text, call.lefts);
  return texts;
}

// The fixed-pitch face at 19 pixels, bold, advances 11 pixels a character: the clock display's
// two labels read as one "09:05:30", each character drawn twice a pixel apart.
TEST_F(LookTest, ClockDisplayAndStripTimeStandOnTheFixedPitchCells) {
  Launch(At(2024, 1, 1, 9, 5, 30));
  RecordingCanvas panel;
  PaintDrawnChildren(panel, form1(), form1().Panel1, Idle);
  auto texts = Texts(panel);
  auto at = [&](const std::string& text) {
    std::vector<std::vector<int>> found;
    for (const auto& [drawn, lefts] : texts) {
      if (drawn == text) found.push_back(lefts);
    }
    return found;
  };
  using Lefts = std::vector<std::vector<int>>;
  EXPECT_EQ(at("09:05:"), (Lefts{{126, 137, 148, 159, 170, 181}, {127, 138, 149, 160, 171, 182}}));
  EXPECT_EQ(at("30"), (Lefts{{193, 204}, {194, 205}}));

  // The strip: 27 pixels, regular, 14 a character.
  RecordingCanvas strip;
  PaintDrawnChildren(strip, form1(), nullptr, Idle);
  texts = Texts(strip);
  EXPECT_EQ(at("*"), (Lefts{{9}}));
  EXPECT_EQ(at("00:00:"), (Lefts{{26, 40, 54, 68, 82, 96}}));
  EXPECT_EQ(at("00"), (Lefts{{109, 123}}));
}

// Button1 is raised and shows the start picture, SpeedButton1 is flat with a caption.
TEST_F(LookTest, SpeedButtonLooks) {
  Launch(At(2024, 1, 1, 9, 5, 30));
  struct Case {
    const char* name;
    bool flat;
    ButtonLook look;
    // The top-left colour of each frame, outer first.
    std::vector<TColor> frames;
    int shift;  // of the content, right and down
  };
  const Case cases[] = {
      {"raised", false, {true, false, false}, {cl3DLight, clBtnHighlight}, 0},
      {"raised, hovered", false, {true, true, false}, {cl3DLight, clBtnHighlight}, 0},
      {"raised, pressed: the bevel inverted",
       false,
       {true, true, true},
       {clBtnShadow, cl3DDkShadow},
       1},
      {"flat: no border", true, {true, false, false}, {}, 0},
      {"flat, hovered: raised", true, {true, true, false}, {clBtnHighlight}, 0},
      {"flat, pressed: sunken", true, {true, true, true}, {clBtnShadow}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TSpeedButton& button = c.flat ? *form1().SpeedButton1 : *form1().Button1;
    RecordingCanvas canvas;
    PaintElement(canvas, button, c.look);
    std::vector<Call> fills = canvas.Of(Call::Fill);
    if (!c.flat) {
      ASSERT_FALSE(fills.empty());
      EXPECT_EQ(fills.front().rect, button.BoundsRect());
      EXPECT_EQ(fills.front().color, clBtnFace);
      fills.erase(fills.begin());
    }
    // Four edges a frame: top and left in its top-left colour.
    ASSERT_EQ(fills.size(), 4 * c.frames.size());
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      const TRect& top = fills[4 * i].rect;
      EXPECT_EQ(top.left, button.Left() + static_cast<int>(i));
      EXPECT_EQ(top.top, button.Top() + static_cast<int>(i));
      EXPECT_EQ(fills[4 * i].color, c.frames[i]);
      EXPECT_EQ(fills[4 * i + 1].color, c.frames[i]);
    }
    if (c.flat) {
      // "▲" in the 16-pixel fixed-pitch face: one full-width cell, centred.
      std::vector<Call> texts = canvas.Of(Call::Text);
      ASSERT_EQ(texts.size(), 1U);
      EXPECT_EQ(texts[0].lefts, (std::vector<int>{31 + 4 + c.shift}));
      EXPECT_EQ(texts[0].rect.top, 1 + 1 + c.shift);
      EXPECT_EQ(texts[0].color, clNavy);
    } else {
      // The 20 x 20 picture centred on the 36 x 41 face.
      std::vector<Call> images = canvas.Of(Call::Image);
      ASSERT_EQ(images.size(), 1U);
      EXPECT_EQ(images[0].rect, (TRect{134 + c.shift, 37 + c.shift, 20, 20}));
    }
  }
}

// Disabled: the caption and the picture's dark pixels embossed, white a pixel down-right under
// grey; the picture's own colours do not show.
TEST_F(LookTest, DisabledButtonsShowEmbossedTextAndSilhouettes) {
  Launch(At(2024, 1, 1, 9, 5, 30));
  const ButtonLook disabled{false, false, false};
  RecordingCanvas caption;
  PaintElement(caption, *form1().SpeedButton1, disabled);
  std::vector<Call> texts = caption.Of(Call::Text);
  ASSERT_EQ(texts.size(), 2U);
  EXPECT_EQ(texts[0].color, clBtnHighlight);
  EXPECT_EQ(texts[0].lefts, (std::vector<int>{36}));
  EXPECT_EQ(texts[0].rect.top, 3);
  EXPECT_EQ(texts[1].color, clBtnShadow);
  EXPECT_EQ(texts[1].lefts, (std::vector<int>{35}));
  EXPECT_EQ(texts[1].rect.top, 2);

  RecordingCanvas glyph;
  PaintElement(glyph, *form1().Button1, disabled);
  EXPECT_TRUE(glyph.Of(Call::Image).empty());
  std::vector<Call> shapes = glyph.Of(Call::Silhouette);
  ASSERT_EQ(shapes.size(), 2U);
  EXPECT_EQ(shapes[0].color, clBtnHighlight);
  EXPECT_EQ(shapes[0].rect, (TRect{135, 38, 20, 20}));
  EXPECT_EQ(shapes[1].color, clBtnShadow);
  EXPECT_EQ(shapes[1].rect, (TRect{134, 37, 20, 20}));

  // The silhouette is the triangle: black pixels only, the white ground see-through.
  Picture shape = DarkShape(StartButtonGlyph());
  for (int y = 0; y < shape.height; ++y) {
    for (int x = 0; x < shape.width; ++x) {
      bool black = (StartButtonGlyph().At(x, y) & 0xFFFFFF) == 0;
      EXPECT_EQ(shape.At(x, y) >> 24, black ? 0xFFU : 0U) << x << ", " << y;
    }
  }
}

// A proportional face keeps the advances the platform measures; bold widens each by a pixel.
TEST(TextLayoutTest, LinesAreSpacedByTheFacesRules) {
  struct Proportional : TextMeasure {
    int LineHeight(const TFont& face) override { return face.size + 2; }
    std::vector<int> Advances(const TFont& /*face*/, std::string_view text) override {
      std::vector<int> advances;
      for (char c : text) advances.push_back(c == 'i' ? 3 : c == 'W' ? 9 : 6);
      return advances;
    }
  } proportional;
  SimTextMeasure fixed;
  // The face is made in the loop, not held in the table: GCC 12 at -O3 takes a table of
  // std::string members for one whose strings may be used uninitialised (a false warning).
  struct Case {
    const char* name;
    TextMeasure& measure;
    int size;
    bool bold;
    std::string_view text;
    std::vector<int> lefts;
    int advance;
  };
  const Case cases[] = {
      {"fixed, 19 px: cells of 10", fixed, 19, false, "09:", {0, 10, 20}, 30},
      {"fixed, 19 px bold: cells of 11", fixed, 19, true, "09:", {0, 11, 22}, 33},
      {"fixed, full-width: a whole cell", fixed, 19, false, "■a", {0, 19}, 29},
      {"proportional", proportional, 12, false, "iWa", {0, 3, 12}, 18},
      {"proportional bold", proportional, 12, true, "iWa", {0, 4, 14}, 21},
      {"empty", fixed, 19, false, "", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TFont face{"", c.size, clBlack, c.bold};
    TextLine line = LayOutLine(c.measure, face, c.text);
    EXPECT_EQ(line.lefts, c.lefts);
    EXPECT_EQ(line.advance, c.advance);
    EXPECT_EQ(line.height, c.measure.LineHeight(face));
  }
}

}  // namespace
}  // namespace kirametoro
