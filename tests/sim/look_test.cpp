// The classic look as the painter draws it on every platform, recorded on the simulated desktop:
// where the characters of the windows' texts go, and how a speed button's looks differ.
#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "program_fixture.h"
#include "toolkit/paint/native_colors.h"
#include "toolkit/paint/painter.h"
#include "toolkit/paint/scaled_canvas.h"
#include "toolkit/paint/text_layout.h"
#include "toolkit/sim/sim_canvas.h"

namespace kirametoro {
namespace {

using Call = RecordingCanvas::Call;
using LookTest = ProgramTest;

TButtonState Idle(const TControl& element, const TRect& /*extent*/) {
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
    TButtonState look;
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
  const TButtonState disabled{false, false, false};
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

// On a denser screen the design is painted as it is at 96 DPI, each rectangle, character and
// picture where its design place maps to and the faces at their device sizes: the text is laid
// out at the design size, so it keeps its cells. At 96 DPI the calls are the very same.
TEST_F(LookTest, ADenserScreenGetsTheDesignScaled) {
  Launch(At(2024, 1, 1, 9, 5, 30));
  const TControl* const panel_then_form[] = {form1().Panel1, nullptr};
  for (const TControl* container : panel_then_form) {
    RecordingCanvas design;
    PaintDrawnChildren(design, form1(), container, Idle);
    ASSERT_FALSE(design.Of(Call::Text).empty());
    for (int dpi : {96, 120, 144, 192}) {
      SCOPED_TRACE(dpi);
      const DpiScale scale(dpi);
      RecordingCanvas device;
      ScaledCanvas scaled(device, scale);
      PaintDrawnChildren(scaled, form1(), container, Idle);
      ASSERT_EQ(device.Calls().size(), design.Calls().size());
      for (std::size_t i = 0; i < design.Calls().size(); ++i) {
        const Call& want = design.Calls()[i];
        const Call& got = device.Calls()[i];
        ASSERT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.color, want.color);
        switch (want.kind) {
          case Call::Fill:
            EXPECT_EQ(got.rect, scale.ToDevice(want.rect));
            break;
          case Call::Text: {
            std::vector<int> lefts;
            for (int left : want.lefts) lefts.push_back(scale.ToDevice(left));
            EXPECT_EQ(got.lefts, lefts) << want.text;
            EXPECT_EQ(got.rect.top, scale.ToDevice(want.rect.top));
            EXPECT_EQ(got.face, scale.ToDevice(want.face));
            break;
          }
          case Call::Image:
          case Call::Silhouette:
            // The same size wherever it lies.
            EXPECT_EQ(got.rect,
                      (TRect{scale.ToDevice(want.rect.left), scale.ToDevice(want.rect.top),
                             scale.ToDevice(want.rect.width), scale.ToDevice(want.rect.height)}));
            break;
        }
      }
    }
  }
}

// A picture at a device size: its own drawing where it has one for the size, else its nearest
// pixels, never a blend of them.
TEST(PictureAtSizeTest, TakesTheDrawingForTheSizeElseTheNearestPixels) {
  const Picture& glyph = StartButtonGlyph();
  const Picture same = PictureAtSize(glyph, 20, 20);
  EXPECT_EQ(same.pixels, glyph.pixels);
  for (const Picture& drawing : glyph.larger) {
    EXPECT_EQ(PictureAtSize(glyph, drawing.width, drawing.height).pixels, drawing.pixels)
        << drawing.width;
  }
  // No drawing for 27: the nearest pixels, only the glyph's own black and white.
  const Picture scaled = PictureAtSize(glyph, 27, 27);
  ASSERT_EQ(scaled.pixels.size(), 27U * 27U);
  for (std::uint32_t pixel : scaled.pixels) EXPECT_TRUE(pixel == 0xFF000000 || pixel == 0xFFFFFFFF);
  const Picture twice = PictureAtSize(Picture{2, 1, {1, 2}}, 4, 2);
  EXPECT_EQ(twice.pixels, (std::vector<std::uint32_t>{1, 1, 2, 2, 1, 1, 2, 2}));
}

// The system controls keep their own colours while their window takes no input (the alarm above
// it); only an element's own Enabled greys its text. The radio buttons show their panel's ground.
TEST_F(LookTest, SystemControlsGreyOnlyWhenDisabledThemselves) {
  Launch(At(2024, 1, 1, 9, 5, 30));
  struct Case {
    const char* name;
    std::function<void(TForm1&)> change;
    NativeColors cell, radio;
  };
  const Case cases[] = {
      {"idle", [](TForm1&) {}, {clWhite, clBlack}, {clWindowText, clAqua}},
      {"the window takes no input",
       [](TForm1& f) { f.SetEnabled(false); },
       {clWhite, clBlack},
       {clWindowText, clAqua}},
      {"disabled themselves",
       [](TForm1& f) {
         f.SetEnabled(true);
         f.Edit1->SetEnabled(false);
         f.RadioButton1->SetEnabled(false);
       },
       {clGrayText, clBlack},
       {clGrayText, clAqua}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim->Call([&] {
      c.change(form1());
      std::optional<NativeColors> cell = SystemControlColors(*form1().Edit1);
      std::optional<NativeColors> radio = SystemControlColors(*form1().RadioButton1);
      ASSERT_TRUE(cell && radio);
      EXPECT_EQ(cell->text, c.cell.text);
      EXPECT_EQ(cell->ground, c.cell.ground);
      EXPECT_EQ(radio->text, c.radio.text);
      EXPECT_EQ(radio->ground, c.radio.ground);
    });
  }
  sim->Call(
      [this] { EXPECT_FALSE(SystemControlColors(*form1().Label1)); });  // drawn, not a control
}

// A proportional face keeps the advances the platform measures; bold widens each by a pixel.
TEST(TextLayoutTest, LinesAreSpacedByTheFacesRules) {
  struct Proportional : TextMeasure {
    int LineHeight(const TFont& face) override { return face.size + 2; }
    const std::vector<int>& Advances(const TFont& /*face*/, std::string_view text) override {
      advances.clear();
      for (char c : text) advances.push_back(c == 'i' ? 3 : c == 'W' ? 9 : 6);
      return advances;
    }
    std::vector<int> advances;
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

// The alarm's focused ■ shows the dotted focus mark three pixels inside its edge: every other
// pixel of the outline in the window-text colour, from the corner on. The other ■ shows none.
TEST_F(LookTest, TheAlarmsFocusedButtonShowsTheDottedMark) {
  Launch(At(2024, 1, 1, 12, 0, 0));
  StartCountdown(Mode::Duration, 0, 0);
  sim->FastForwardBy(kFirstCheckMs);
  ASSERT_TRUE(form2().Visible());
  RecordingCanvas canvas;
  std::vector<std::string> painted;
  PaintDrawnChildren(canvas, form2(), nullptr, [&](const TControl& element, const TRect&) {
    return form2().Input().ButtonState(element);
  });
  std::vector<TRect> dots;
  for (const Call& call : canvas.Of(Call::Fill)) {
    if (call.color == clWindowText && call.rect.width == 1 && call.rect.height == 1) {
      dots.push_back(call.rect);
    }
  }
  const TRect mark{3, 3, 18, 184};  // SpeedButton1 at 0, 0, 24 x 190
  const int right = mark.left + mark.width - 1;
  const int bottom = mark.top + mark.height - 1;
  ASSERT_EQ(dots.size(), static_cast<std::size_t>(mark.width + mark.height - 2));
  for (const TRect& dot : dots) {
    bool on_outline =
        (dot.left == mark.left || dot.left == right || dot.top == mark.top || dot.top == bottom) &&
        mark.Contains(dot.left, dot.top);
    EXPECT_TRUE(on_outline) << dot.left << "," << dot.top;
    EXPECT_EQ((dot.left + dot.top) % 2, 0) << dot.left << "," << dot.top;
  }
  EXPECT_TRUE(std::find(dots.begin(), dots.end(), TRect{3, 3, 1, 1}) != dots.end());
}

}  // namespace
}  // namespace kirametoro
