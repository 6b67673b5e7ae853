// The toolkit's own rules on the simulated desktop: timers, hit testing, and which input and
// close requests a form takes. The same TForm entries serve the real platforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/describe.h"
#include "toolkit/sim/sim_platform.h"

namespace kirametoro {
namespace {

class RulesForm : public TForm {
 public:
  explicit RulesForm(TApplication& application) : TForm(application, "RulesForm") {
    SetBorderStyle(TBorderStyle::bsDialog);
    SetClientWidth(200);
    SetClientHeight(100);
    // The label comes after the edit box in the description and covers it, yet the edit box,
    // a native window, lies above it.
    Edit = Describe(AddElement<TEdit>("Edit", nullptr)).Bounds(10, 10, 40, 20);
    Cover = Describe(AddElement<TLabel>("Cover", nullptr))
                .Bounds(0, 0, 100, 40)
                .AutoSize(false)
                .OnClick([this](TObject*) { clicks.push_back("Cover"); });
    Panel = Describe(AddElement<TPanel>("Panel", nullptr)).Bounds(100, 50, 100, 50);
    Inner = Describe(AddElement<TSpeedButton>("Inner", Panel))
                .Bounds(10, 10, 30, 20)
                .OnClick([this](TObject*) { clicks.push_back("Inner"); });
    Inner->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
      presses.push_back({x, y});
    };
    // Sized by their text once the description is complete, the declared box notwithstanding.
    Sized = Describe(AddElement<TLabel>("Sized", nullptr))
                .Bounds(120, 10, 25, 8)
                .Caption("ab")
                .Font({"", 10, clWindowText, false});
    Centred = Describe(AddElement<TLabel>("Centred", nullptr))
                  .Bounds(120, 40, 70, 30)
                  .Caption("(◎)")
                  .Alignment(TAlignment::taCenter)
                  .Font({"", 20, clWindowText, false});
    Ticker = &AddTimer("Ticker");
    Ticker->SetInterval(100);
    Ticker->OnTimer = [this](TObject*) { ++ticks; };
    OnClose = [this](TObject*, TCloseAction&) { ++closes; };
  }

  TEdit* Edit;
  TLabel* Cover;
  TPanel* Panel;
  TSpeedButton* Inner;
  TLabel* Sized;
  TLabel* Centred;
  TTimer* Ticker;
  std::vector<std::string> clicks;
  std::vector<std::pair<int, int>> presses;
  int ticks = 0;
  int closes = 0;
};

class FormRulesTest : public ::testing::Test {
 protected:
  FormRulesTest() {
    sim_.Launch([this] {
      TApplication application(sim_);
      application.CreateForm<RulesForm>();  // the main form: the program ends with it
      form_ = application.CreateForm<RulesForm>();
      application.Run();
      form_ = nullptr;
    });
  }
  ~FormRulesTest() override {
    sim_.Call([this] { form_->Application().Terminate(); });
  }

  // Runs `change` on the program thread.
  void Do(std::function<void(RulesForm&)> change) {
    sim_.Call([this, change = std::move(change)] { change(*form_); });
  }

  SimulatedPlatform sim_{{{2024, 1, 1}, {9, 0, 0, 0}}};
  RulesForm* form_ = nullptr;
};

// A period of 120 ms does not divide a second, so the ticks keep no wall-clock phase: one period
// after the start, then every period.
TEST_F(FormRulesTest, TimersKeepTheirPeriodPromises) {
  struct Case {
    const char* name;
    std::function<void(TTimer&)> at_180ms;
    int ticks_by_396ms;
  };
  const Case cases[] = {
      {"left alone: every 120 ms", [](TTimer&) {}, 3},
      {"interval 0 on a running timer stops it", [](TTimer& t) { t.SetInterval(0); }, 1},
      {"a new interval restarts the period", [](TTimer& t) { t.SetInterval(240); }, 1},
      {"the same interval again changes nothing", [](TTimer& t) { t.SetInterval(120); }, 3},
      {"enabling an enabled timer keeps its period", [](TTimer& t) { t.SetEnabled(true); }, 3},
      {"off and on again restarts the period",
       [](TTimer& t) {
         t.SetEnabled(false);
         t.SetEnabled(true);
       },
       2},
      {"disabled", [](TTimer& t) { t.SetEnabled(false); }, 1},
  };
  for (const Case& c : cases) {
    Do([](RulesForm& f) {
      f.Ticker->SetEnabled(false);
      f.Ticker->SetInterval(120);
      f.Ticker->SetEnabled(true);
      f.ticks = 0;
    });
    sim_.FastForwardBy(180);
    Do([&c](RulesForm& f) { c.at_180ms(*f.Ticker); });
    sim_.FastForwardBy(216);
    Do([&c](RulesForm& f) { EXPECT_EQ(f.ticks, c.ticks_by_396ms) << c.name; });
  }
}

TEST_F(FormRulesTest, HitTestingPutsNativeWindowsAboveDrawnElements) {
  Do([](RulesForm& f) {
    f.Show();
    EXPECT_EQ(f.ControlAt(20, 20), f.Edit);   // under the later label, yet native
    EXPECT_EQ(f.ControlAt(70, 20), f.Cover);  // the label where no native window is
    EXPECT_EQ(f.ControlAt(115, 65), f.Inner);
    EXPECT_EQ(f.ControlAt(105, 55), f.Panel);
    EXPECT_EQ(f.ControlAt(150, 20), nullptr);
  });
}

TEST_F(FormRulesTest, PointerEventsArriveInTheElementsOwnCoordinates) {
  Do([](RulesForm& f) { f.Show(); });
  sim_.ClickAt(*form_, 113, 64);
  Do([](RulesForm& f) {
    EXPECT_EQ(f.clicks, std::vector<std::string>{"Inner"});
    ASSERT_EQ(f.presses.size(), 1u);
    EXPECT_EQ(f.presses[0], std::make_pair(3, 4));
  });
}

TEST_F(FormRulesTest, AClickNeedsPressAndReleaseOnTheSameElementThatTakesInput) {
  Do([](RulesForm& f) { f.Show(); });
  sim_.Press(*form_->Inner);
  sim_.Release(*form_->Cover);  // slid off before letting go
  sim_.Press(*form_->Inner);
  Do([](RulesForm& f) { f.Inner->SetEnabled(false); });
  sim_.Release(*form_->Inner);  // disabled while held
  Do([](RulesForm& f) { f.Inner->SetEnabled(true); });
  sim_.Press(*form_->Inner, TMouseButton::mbRight);
  sim_.Release(*form_->Inner, TMouseButton::mbRight);
  Do([](RulesForm& f) {
    EXPECT_TRUE(f.clicks.empty());
    f.SetEnabled(false);
  });
  sim_.Click(*form_->Cover);  // the form takes no input
  Do([](RulesForm& f) {
    EXPECT_TRUE(f.clicks.empty());
    f.SetEnabled(true);
  });
  sim_.Click(*form_->Cover);
  Do([](RulesForm& f) { EXPECT_EQ(f.clicks, std::vector<std::string>{"Cover"}); });
}

// What each pointer entry reports for the platform to show: only a speed button's look follows
// the pointer and the press; the hover moves with the pointer and the press.
TEST_F(FormRulesTest, PointerEntriesReportWhatTheyChanged) {
  struct Seen {
    std::vector<std::string> repainted;
    bool hover_changed;
    const char* hovered;  // the element under the pointer afterwards
  };
  const auto seen = [](const RulesForm& f, const PointerEffects& effects) {
    Seen s{{},
           effects.hover_changed,
           f.Input().Hovered() != nullptr ? f.Input().Hovered()->Name().c_str() : ""};
    effects.ForEachRepaint([&s](const TControl& e) { s.repainted.push_back(e.Name()); });
    return s;
  };
  struct Step {
    const char* name;
    std::function<PointerEffects(RulesForm&)> entry;
    std::vector<std::string> repainted;
    bool hover_changed;
    const char* hovered;
  };
  using V = std::vector<std::string>;
  const auto over = [](int x, int y) {
    return [x, y](RulesForm& f) { return f.Input().PointerOver(f.ControlAt(x, y)); };
  };
  const auto down = [](int x, int y) {
    return [x, y](RulesForm& f) { return f.Input().PointerDown(TMouseButton::mbLeft, x, y); };
  };
  const auto up = [](int x, int y) {
    return [x, y](RulesForm& f) { return f.Input().PointerUp(TMouseButton::mbLeft, x, y); };
  };
  const Step steps[] = {
      {"onto a label: its look does not change", over(70, 20), V{}, true, "Cover"},
      {"onto a speed button: it turns hot", over(115, 65), V{"Inner"}, true, "Inner"},
      {"on the same button again: nothing", over(120, 70), V{}, false, "Inner"},
      {"off it onto the native edit box", over(20, 20), V{"Inner"}, true, "Edit"},
      {"out of the window", [](RulesForm& f) { return f.Input().PointerOver(nullptr); }, V{}, true,
       ""},
      {"a press on the label, the pointer back", down(70, 20), V{"Cover"}, true, "Cover"},
      {"its release there: a click", up(70, 20), V{"Cover"}, false, "Cover"},
      {"a press on the button", down(115, 65), V{"Inner"}, true, "Inner"},
      {"released elsewhere: the button lets go", up(70, 20), V{"Inner"}, true, "Cover"},
      {"a tap's press", down(115, 65), V{"Inner"}, true, "Inner"},
      {"a tap's release on the same spot", up(115, 65), V{"Inner"}, false, "Inner"},
  };
  Do([](RulesForm& f) {
    f.Show();
    f.Input().PointerOver(nullptr);
  });
  for (const Step& step : steps) {
    Do([&](RulesForm& f) {
      SCOPED_TRACE(step.name);
      Seen s = seen(f, step.entry(f));
      EXPECT_EQ(s.repainted, step.repainted);
      EXPECT_EQ(s.hover_changed, step.hover_changed);
      EXPECT_STREQ(s.hovered, step.hovered);
    });
  }
  Do([](RulesForm& f) { EXPECT_EQ(f.clicks, (std::vector<std::string>{"Cover", "Inner"})); });
}

// A move starts only while the press lasts, and the whole window then shows no element pressed.
TEST_F(FormRulesTest, AMoveStartedByAPressRepaintsTheWindowWithoutThePress) {
  Do([](RulesForm& f) {
    f.Show();
    f.Cover->OnMouseDown = [&f](TObject*, TMouseButton, TShiftState, int, int) {
      f.StartSystemMove();
    };
  });
  const int before = sim_.WindowRecord(*form_).full_refreshes;
  sim_.Press(*form_->Cover);
  EXPECT_EQ(sim_.WindowRecord(*form_).system_moves, 1);
  EXPECT_EQ(sim_.WindowRecord(*form_).full_refreshes, before + 1);
  Do([](RulesForm& f) { EXPECT_EQ(f.Input().PressedElement(), nullptr); });
  sim_.Release(*form_->Cover);
  EXPECT_FALSE(sim_.WindowRecord(*form_).moving);
  Do([](RulesForm& f) { EXPECT_TRUE(f.clicks.empty()); });  // a move is no click
}

// The simulated desktop measures a character of the ASCII range half the font size wide (rounded
// up), any other the font size, and a line the font size high.
TEST_F(FormRulesTest, AutoSizeLabelsFollowTheirTextFromTheLeftEdge) {
  Do([](RulesForm& f) {
    EXPECT_EQ(f.Cover->BoundsRect(), (TRect{0, 0, 100, 40}));  // a fixed size stays declared
    EXPECT_EQ(f.Sized->BoundsRect(), (TRect{120, 10, 10, 10}));
    EXPECT_EQ(f.Centred->BoundsRect(), (TRect{120, 40, 40, 20}));  // centred: still the left edge

    f.Sized->SetCaption("abcd");
    EXPECT_EQ(f.Sized->BoundsRect(), (TRect{120, 10, 20, 10}));
    f.Sized->SetFont({"", 16, clWindowText, false});
    EXPECT_EQ(f.Sized->BoundsRect(), (TRect{120, 10, 32, 16}));
    f.Sized->SetLeft(110);
    f.Sized->SetCaption("");
    EXPECT_EQ(f.Sized->BoundsRect(), (TRect{110, 10, 0, 16}));
    f.Sized->SetAutoSize(false);
    f.Sized->SetCaption("abcdefgh");
    EXPECT_EQ(f.Sized->BoundsRect(), (TRect{110, 10, 0, 16}));
    // The measured box is where the label takes the mouse.
    f.Show();
    EXPECT_EQ(f.ControlAt(150, 45), f.Centred);
    EXPECT_EQ(f.ControlAt(165, 45), nullptr);
  });
}

// Measuring loads the fonts, which a window should not wait for before it is mapped: a text is
// measured when the label's size is next read, once, and a caption that nobody read the size of
// is never measured.
TEST_F(FormRulesTest, AutoSizeLabelsMeasureWhenTheirSizeIsRead) {
  Do([this](RulesForm& f) {
    const std::vector<std::string>& measured = sim_.MeasuredTexts();
    f.Sized->SetCaption("passing");
    f.Sized->SetCaption("kept");
    f.Sized->SetFont({"", 12, clWindowText, false});
    EXPECT_EQ(std::count(measured.begin(), measured.end(), "passing"), 0);
    EXPECT_EQ(std::count(measured.begin(), measured.end(), "kept"), 0);
    EXPECT_EQ(f.Sized->Width(), 24);
    EXPECT_EQ(f.Sized->ClientRect(), (TRect{120, 10, 24, 12}));
    EXPECT_EQ(std::count(measured.begin(), measured.end(), "kept"), 1);
    // Fixing the size keeps the one the text had, though nobody read it yet.
    f.Sized->SetCaption("abcdefgh");
    f.Sized->SetAutoSize(false);
    f.Sized->SetCaption("a");
    EXPECT_EQ(f.Sized->BoundsRect(), (TRect{120, 10, 48, 12}));
  });
}

TEST_F(FormRulesTest, AUserCloseReachesOnlyAWindowThatTakesInput) {
  sim_.PressCloseKey(*form_);  // hidden
  Do([](RulesForm& f) {
    EXPECT_EQ(f.closes, 0);
    f.Show();
    f.SetEnabled(false);
  });
  sim_.PressCloseButton(*form_);  // disabled, as under a modal window
  Do([](RulesForm& f) {
    EXPECT_EQ(f.closes, 0);
    f.SetEnabled(true);
  });
  sim_.PressCloseButton(*form_);
  Do([](RulesForm& f) {
    EXPECT_EQ(f.closes, 1);
    EXPECT_FALSE(f.Visible());  // not the main form: hidden
  });
}

}  // namespace
}  // namespace kirametoro
