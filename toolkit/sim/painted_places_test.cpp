// Where drawn elements repaint when they change: the place each one leaves and the place it
// takes, on the simulated desktop and through the toolkit's record of places itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/describe.h"
#include "toolkit/paint/painted_places.h"
#include "toolkit/sim/sim_canvas.h"
#include "toolkit/sim/sim_platform.h"

namespace kirametoro {
namespace {

constexpr TFont kTen{"", 10, clWindowText, false};  // 5 px an ASCII character, 10 px a line

// One window with both kinds of element: Text, Box and Inner are drawn, while Edit is native.
// Inner lies on Panel, so its places count from the panel's corner, not the window's. Both labels
// are given no size of their own, so the places expected of them follow from their text.
class PlacesForm : public TForm {
 public:
  explicit PlacesForm(TApplication& application) : TForm(application, "PlacesForm") {
    SetBorderStyle(TBorderStyle::bsDialog);
    SetClientWidth(200);
    SetClientHeight(100);
    Text =
        Describe(AddElement<TLabel>("Text", nullptr)).Bounds(10, 10, 0, 0).Caption("ab").Font(kTen);
    Box = Describe(AddElement<TShape>("Box", nullptr)).Bounds(10, 40, 20, 20);
    Edit = Describe(AddElement<TEdit>("Edit", nullptr)).Bounds(60, 10, 40, 20);
    Panel = Describe(AddElement<TPanel>("Panel", nullptr)).Bounds(100, 50, 100, 50);
    Inner =
        Describe(AddElement<TLabel>("Inner", Panel)).Bounds(5, 5, 0, 0).Caption("abcd").Font(kTen);
  }

  TLabel* Text;
  TShape* Box;
  TEdit* Edit;
  TPanel* Panel;
  TLabel* Inner;
};

class PaintedPlacesTest : public ::testing::Test {
 protected:
  // Launch returns once the program first waits for a message, so form_ is already set when
  // tracking is switched on. The program clears form_ when Run returns, as the form goes with its
  // application.
  PaintedPlacesTest() {
    sim_.Launch([this] {
      TApplication application(sim_);
      form_ = application.CreateForm<PlacesForm>();
      application.Run();
      form_ = nullptr;
    });
    sim_.TrackPaintedPlaces(*form_);
  }
  // Terminate has to run on the program's turn, and while the fixture's members still live, since
  // the program writes form_ on its way out.
  ~PaintedPlacesTest() override {
    sim_.Call([this] { form_->Application().Terminate(); });
  }

  // Runs `change` on the program's turn and returns when the program is idle again, so messages
  // the change posted have been handled too.
  void Do(const std::function<void(PlacesForm&)>& change) {
    sim_.Call([this, change] { change(*form_); });
  }
  // Runs `change` and returns what it repainted: the elements, each once, and the rectangle
  // holding every place repainted.
  struct Repainted {
    std::vector<const TControl*> elements;
    TRect around;
  };
  // The count is a running total, so the difference tells how many entries at the end of the list
  // belong to this change: from 3 to 5, the last two. The list must still hold that many for the
  // walk from its end to be valid.
  Repainted RepaintedBy(const std::function<void(PlacesForm&)>& change) {
    const int before = sim_.WindowRecord(*form_).drawn_repaint_count;
    Do(change);
    const SimulatedWindowRecord& record = sim_.WindowRecord(*form_);
    const auto count = static_cast<std::size_t>(record.drawn_repaint_count - before);
    EXPECT_LE(count, record.drawn_repaints.size());
    Repainted repainted;
    for (auto it = record.drawn_repaints.end() - static_cast<std::ptrdiff_t>(count);
         it != record.drawn_repaints.end(); ++it) {
      if (std::find(repainted.elements.begin(), repainted.elements.end(), it->element) ==
          repainted.elements.end())
        repainted.elements.push_back(it->element);
      repainted.around = Around(repainted.around, it->place);
    }
    return repainted;
  }
  // The smallest rectangle holding both. A width of 0 in `a` means nothing gathered yet, which
  // keeps the origin from being drawn in. {10, 40, 20, 20} and {40, 40, 20, 20} span 10 to 60
  // across, giving {10, 40, 50, 20}.
  static TRect Around(const TRect& a, const TRect& b) {
    if (a.width == 0) return b;
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    return {left, top, right - left, bottom - top};
  }

  SimulatedPlatform sim_{{{2024, 1, 1}, {9, 0, 0, 0}}};
  PlacesForm* form_ = nullptr;
};

// A label's text reaches a pixel further right and down than its advance, for the disabled
// look's offset copy.
TEST_F(PaintedPlacesTest, AChangeRepaintsThePlaceLeftAndThePlaceTaken) {
  // The steps run in order on one form, each starting from what the last one left. "abcdef" takes
  // 6 * 5 + 1 = 31 pixels and "a" takes 6, so shrinking repaints 31. Growing to "abc" then
  // repaints only 16, which shows that the 31 was dropped once it had been repainted.
  struct Step {
    const char* name;
    std::function<void(PlacesForm&)> change;
    std::function<const TControl*(PlacesForm&)> element;
    TRect repainted;
  };
  auto text = [](PlacesForm& f) -> const TControl* { return f.Text; };
  auto box = [](PlacesForm& f) -> const TControl* { return f.Box; };
  const Step steps[] = {
      {"the text grows: its new place holds the old",
       [](PlacesForm& f) { f.Text->SetCaption("abcdef"); },
       text,
       {10, 10, 31, 11}},
      {"the text shrinks: the longer place it leaves repaints too",
       [](PlacesForm& f) { f.Text->SetCaption("a"); },
       text,
       {10, 10, 31, 11}},
      {"it grows a little: the short place it had is all it held before",
       [](PlacesForm& f) { f.Text->SetCaption("abc"); },
       text,
       {10, 10, 16, 11}},
      {"a shape moves: from where it was to where it is",
       [](PlacesForm& f) { f.Box->SetLeft(40); },
       box,
       {10, 40, 50, 20}},
      {"it changes colour where it stands",
       [](PlacesForm& f) { f.Box->SetBrushColor(clRed); },
       box,
       {40, 40, 20, 20}},
  };
  for (const Step& step : steps) {
    Repainted repainted = RepaintedBy(step.change);
    EXPECT_EQ(repainted.elements, std::vector{step.element(*form_)}) << step.name;
    EXPECT_EQ(repainted.around, step.repainted) << step.name;
  }
}

// Inner starts as "abcd", 21 pixels wide, and becomes 8 * 5 + 1 = 41 wide while hidden. The last
// change must repaint 41, the place taken when the panel was shown; 21 would mean that a place
// from before the hiding had been kept.
TEST_F(PaintedPlacesTest, AHiddenContainerForgetsItsPlacesAndShowsWhollyAgain) {
  Do([](PlacesForm& f) { f.Panel->SetVisible(false); });
  EXPECT_TRUE(RepaintedBy([](PlacesForm& f) { f.Inner->SetCaption("abcdefgh"); }).elements.empty())
      << "nothing repaints inside a hidden panel";

  // Shown again, the panel paints all of itself: the long text's place is where it painted.
  Do([](PlacesForm& f) { f.Panel->SetVisible(true); });
  Repainted repainted = RepaintedBy([](PlacesForm& f) { f.Inner->SetCaption("a"); });
  EXPECT_EQ(repainted.elements, std::vector<const TControl*>{form_->Inner});
  EXPECT_EQ(repainted.around, (TRect{5, 5, 41, 11}));
}

// Measures as the simulated faces do, counting the texts it lays out.
class CountingMeasure : public SimTextMeasure {
 public:
  // Counts the call and leaves the widths as they are, so places come out the same as with the
  // plain measure.
  const std::vector<int>& Advances(const TFont& face, std::string_view text) override {
    ++texts;
    return SimTextMeasure::Advances(face, text);
  }
  int texts = 0;
};

// Works on a record of its own, apart from the window's; the form only lends its elements.
TEST_F(PaintedPlacesTest, TheRecordForgetsOnAFullRepaintAndWhileItsContainerHides) {
  const TLabel& text = *form_->Text;  // "ab" at 10, 10: it paints at {10, 10, 11, 11}
  // A place the label never takes, so a remembered old place shows at once in the result: joined
  // with the label's own it reaches 180 across and 90 down, hence {10, 10, 170, 80}.
  const TRect far{150, 80, 30, 10};
  CountingMeasure measure;
  PaintedPlaces places;

  places.Painted(text, far);
  EXPECT_EQ(places.Changed(measure, text, true), (TRect{10, 10, 170, 80})) << "old and new";
  EXPECT_EQ(places.Changed(measure, text, true), (TRect{10, 10, 11, 11})) << "the new is kept";

  places.Painted(text, far);
  places.Clear();
  EXPECT_EQ(places.Changed(measure, text, true), (TRect{10, 10, 11, 11}))
      << "a full repaint takes every place again";

  places.Painted(text, far);
  // The calls above have laid out text already, so the count starts afresh here.
  measure.texts = 0;
  EXPECT_EQ(places.Changed(measure, text, false), std::nullopt);
  EXPECT_EQ(measure.texts, 0) << "a hidden container measures nothing";
  EXPECT_EQ(places.Changed(measure, text, true), (TRect{10, 10, 11, 11}))
      << "it shows wholly again: the place it had is forgotten";

  EXPECT_EQ(places.Changed(measure, *form_->Edit, true), std::nullopt)
      << "a native element repaints itself";
}

}  // namespace
}  // namespace kirametoro
