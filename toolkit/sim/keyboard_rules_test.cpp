// The toolkit's keyboard on the simulated desktop: where the focus goes at a form's first
// showing, the tab order, a radio group's arrow keys, Space and Enter on a focused button, the
// keys left to the form's handler and the focus mark. The real platforms only map their key
// codes to these entries and put their native focus where the form says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/describe.h"
#include "toolkit/sim/sim_platform.h"

namespace kirametoro {
namespace {

// Tab order differs from the order of description: First, then the group's checked button, then
// Late. Off is disabled and Hidden invisible, so Tab passes them by.
class KeysForm : public TForm {
 public:
  explicit KeysForm(TApplication& application) : TForm(application, "KeysForm") {
    SetBorderStyle(TBorderStyle::bsDialog);
    SetClientWidth(200);
    SetClientHeight(100);
    Off = Describe(AddElement<TEdit>("Off", nullptr)).Bounds(0, 0, 40, 20).Enabled(false);
    Late = Describe(AddElement<TEdit>("Late", nullptr)).Bounds(50, 0, 40, 20).TabOrder(3);
    Group = Describe(AddElement<TPanel>("Group", nullptr)).Bounds(0, 30, 200, 40).TabOrder(2);
    A = Describe(AddElement<TRadioButton>("A", Group))
            .Bounds(0, 0, 60, 20)
            .Checked(true)
            .OnClick([this](TObject*) { clicks += "A"; });
    B = Describe(AddElement<TRadioButton>("B", Group))
            .Bounds(70, 0, 60, 20)
            .OnClick([this](TObject*) { clicks += "B"; });
    First = Describe(AddElement<TEdit>("First", nullptr)).Bounds(100, 0, 40, 20).TabOrder(1);
    Hidden = Describe(AddElement<TEdit>("Hidden", nullptr)).Bounds(150, 0, 40, 20).TabOrder(0);
    Hidden->SetVisible(false);
  }

  TEdit* Off;
  TEdit* Late;
  TPanel* Group;
  TRadioButton* A;
  TRadioButton* B;
  TEdit* First;
  TEdit* Hidden;
  std::string clicks;
};

class KeyboardRulesTest : public ::testing::Test {
 protected:
  KeyboardRulesTest() {
    sim_.Launch([this] {
      TApplication application(sim_);
      form_ = application.CreateForm<KeysForm>();
      application.Run();
      form_ = nullptr;
    });
  }
  ~KeyboardRulesTest() override {
    sim_.Call([this] { form_->Application().Terminate(); });
  }

  std::string FocusedName() const {
    return form_->Input().Focused() != nullptr ? form_->Input().Focused()->Name() : "none";
  }

  SimulatedPlatform sim_{{{2024, 1, 1}, {9, 0, 0, 0}}};
  KeysForm* form_ = nullptr;
};

TEST_F(KeyboardRulesTest, TheFirstShowingFocusesTheFirstTabStopAndTabFollowsTabOrder) {
  EXPECT_EQ(FocusedName(), "First");
  struct Step {
    TKey key;
    const char* focused;
  };
  const Step steps[] = {{TKey::Tab, "A"},        {TKey::Tab, "Late"},  {TKey::Tab, "First"},
                        {TKey::BackTab, "Late"}, {TKey::BackTab, "A"}, {TKey::BackTab, "First"}};
  for (const Step& step : steps) {
    sim_.PressKey(*form_, step.key);
    EXPECT_EQ(FocusedName(), step.focused);
  }
  EXPECT_EQ(form_->clicks, "");  // moving the focus clicks nothing

  // A radio group's tab stop is its checked button.
  sim_.Click(*form_->B);
  EXPECT_EQ(FocusedName(), "B");
  sim_.PressKey(*form_, TKey::BackTab);
  sim_.PressKey(*form_, TKey::Tab);
  EXPECT_EQ(FocusedName(), "B");
}

// Hiding every tab stop leaves the form without a focus; the first to come back takes it, so the
// keys work again without a click.
TEST_F(KeyboardRulesTest, AFocusLostWithItsElementComesBackWithATabStop) {
  sim_.Click(*form_->B);
  sim_.Call([this] { form_->Late->SetVisible(false); });
  EXPECT_EQ(FocusedName(), "B");  // the focus stays where it takes input
  sim_.Call([this] { form_->Group->SetVisible(false); });
  EXPECT_EQ(FocusedName(), "First");
  sim_.Call([this] { form_->First->SetEnabled(false); });
  EXPECT_EQ(FocusedName(), "none");
  sim_.Call([this] { form_->Group->SetVisible(true); });
  EXPECT_EQ(FocusedName(), "B");
  sim_.PressKey(*form_, TKey::Left);
  EXPECT_EQ(form_->clicks, "BA");
}

TEST_F(KeyboardRulesTest, ArrowsMoveTheGroupsSelectionAsAClickAndRepeatsClickNothingMore) {
  sim_.PressKey(*form_, TKey::Tab);
  ASSERT_EQ(FocusedName(), "A");
  sim_.PressKey(*form_, TKey::Down, 5);  // held: the repeats move nothing
  EXPECT_EQ(form_->clicks, "B");
  EXPECT_TRUE(form_->B->Checked());
  EXPECT_EQ(FocusedName(), "B");
  sim_.PressKey(*form_, TKey::Right);  // round to the first
  EXPECT_EQ(form_->clicks, "BA");
  sim_.PressKey(*form_, TKey::Left);
  sim_.PressKey(*form_, TKey::Up);
  EXPECT_EQ(form_->clicks, "BABA");

  // Arrow keys in an edit box are the edit box's own.
  sim_.PressKey(*form_, TKey::Tab);
  sim_.PressKey(*form_, TKey::Down);
  EXPECT_EQ(form_->clicks, "BABA");
}

// A press on a radio button focuses it; released elsewhere, it clicks nothing.
TEST_F(KeyboardRulesTest, SpaceClicksOnItsReleaseOnly) {
  sim_.Press(*form_->B);
  sim_.Release(*form_->A);
  ASSERT_EQ(FocusedName(), "B");
  sim_.Call([this] { form_->Input().KeyDown(TKey::Space, false); });
  sim_.Call([this] { form_->Input().KeyDown(TKey::Space, true); });
  EXPECT_EQ(form_->clicks, "");
  sim_.Call([this] { form_->Input().KeyUp(TKey::Space); });
  EXPECT_EQ(form_->clicks, "B");
  EXPECT_TRUE(form_->B->Checked());

  // A release after the focus moved away clicks nothing.
  sim_.Press(*form_->A);
  sim_.Release(*form_->B);
  ASSERT_EQ(FocusedName(), "A");
  sim_.Call([this] { form_->Input().KeyDown(TKey::Space, false); });
  sim_.PressKey(*form_, TKey::Tab);
  sim_.Call([this] { form_->Input().KeyUp(TKey::Space); });
  EXPECT_EQ(form_->clicks, "B");
  EXPECT_FALSE(form_->A->Checked());
}

// Two speed buttons and nothing Tab stops at: the form holds its focus on First, its default.
// The form's handler takes Escape and Backspace and leaves every other key.
class ButtonsForm : public TForm {
 public:
  explicit ButtonsForm(TApplication& application) : TForm(application, "ButtonsForm") {
    SetBorderStyle(TBorderStyle::bsDialog);
    SetClientWidth(200);
    SetClientHeight(100);
    First = Describe(AddElement<TSpeedButton>("First", nullptr))
                .Bounds(0, 0, 40, 40)
                .Caption("1")
                .OnClick([this](TObject*) { clicks += "1"; });
    Second = Describe(AddElement<TSpeedButton>("Second", nullptr))
                 .Bounds(50, 0, 40, 40)
                 .Caption("2")
                 .OnClick([this](TObject*) { clicks += "2"; });
    Input().SetDefaultFocus(First);
    OnKeyDown = [this](TObject*, TKey& key) {
      keys.push_back(key);
      if (key == TKey::Escape || key == TKey::Backspace) key = TKey::None;
    };
  }

  TSpeedButton* First;
  TSpeedButton* Second;
  std::string clicks;
  std::vector<TKey> keys;  // as the handler heard them
};

class ButtonKeysTest : public ::testing::Test {
 protected:
  ButtonKeysTest() {
    sim_.Launch([this] {
      TApplication application(sim_);
      form_ = application.CreateForm<ButtonsForm>();
      application.Run();
      form_ = nullptr;
    });
  }
  ~ButtonKeysTest() override {
    sim_.Call([this] { form_->Application().Terminate(); });
  }
  bool Down(TKey key, bool repeat = false) {
    bool taken = false;
    sim_.Call([&] { taken = form_->Input().KeyDown(key, repeat); });
    return taken;
  }
  void Up(TKey key) {
    sim_.Call([&] { form_->Input().KeyUp(key); });
  }

  SimulatedPlatform sim_{{{2024, 1, 1}, {9, 0, 0, 0}}};
  ButtonsForm* form_ = nullptr;
};

// A click on a speed button moves no focus, and Tab finds nowhere to go: the default holds it.
// Space clicks it on its release, Enter as it goes down; their repeats click nothing more.
TEST_F(ButtonKeysTest, TheDefaultFocusIsPressedBySpaceAndEnterOnce) {
  ASSERT_EQ(form_->Input().Focused(), form_->First);
  sim_.Click(*form_->Second);
  sim_.PressKey(*form_, TKey::Tab);
  EXPECT_EQ(form_->Input().Focused(), form_->First);
  EXPECT_EQ(form_->clicks, "2");

  EXPECT_TRUE(Down(TKey::Space));
  EXPECT_TRUE(Down(TKey::Space, true));
  EXPECT_EQ(form_->clicks, "2");
  Up(TKey::Space);
  EXPECT_EQ(form_->clicks, "21");
  EXPECT_TRUE(Down(TKey::Enter));
  EXPECT_TRUE(Down(TKey::Enter, true));
  Up(TKey::Enter);
  EXPECT_EQ(form_->clicks, "211");
  EXPECT_TRUE(form_->keys.empty());  // the focused button took them
}

// Keys no element uses reach the handler once per press. A repeat of a key it took is taken
// unheard; a key it left is left to the platform, and so are its repeats.
TEST_F(ButtonKeysTest, TheFormsHandlerHearsEachPressOnce) {
  EXPECT_TRUE(Down(TKey::Escape));
  EXPECT_TRUE(Down(TKey::Escape, true));
  EXPECT_TRUE(Down(TKey::Escape, true));
  EXPECT_FALSE(Down(TKey::Digit5));
  EXPECT_FALSE(Down(TKey::Digit5, true));
  EXPECT_TRUE(Down(TKey::Backspace));
  EXPECT_EQ(form_->keys, (std::vector<TKey>{TKey::Escape, TKey::Digit5, TKey::Backspace}));
  // A disabled form hears nothing.
  sim_.Call([this] { form_->SetEnabled(false); });
  EXPECT_FALSE(Down(TKey::Escape));
  EXPECT_EQ(form_->keys.size(), 3u);
}

// The dotted mark shows on the focused button while the form takes input, and moves with the
// focus: on a radio button that a click focused, off the button it left.
TEST_F(ButtonKeysTest, TheFocusMarkFollowsTheFocusWhileTheFormTakesInput) {
  EXPECT_TRUE(form_->Input().ShowsFocusMark(*form_->First));
  EXPECT_TRUE(form_->Input().ButtonState(*form_->First).focused);
  EXPECT_FALSE(form_->Input().ButtonState(*form_->Second).focused);
  sim_.Call([this] { form_->SetEnabled(false); });
  EXPECT_FALSE(form_->Input().ShowsFocusMark(*form_->First));
  sim_.Call([this] { form_->SetEnabled(true); });
  EXPECT_TRUE(form_->Input().ShowsFocusMark(*form_->First));
  sim_.Call([this] { form_->First->SetVisible(false); });
  EXPECT_EQ(form_->Input().Focused(), nullptr);
  sim_.Call([this] { form_->First->SetVisible(true); });
  EXPECT_EQ(form_->Input().Focused(), form_->First);
}

TEST_F(KeyboardRulesTest, TheFocusMarkMovesWithTheFocus) {
  EXPECT_TRUE(form_->Input().ShowsFocusMark(*form_->First));
  sim_.Click(*form_->B);
  EXPECT_FALSE(form_->Input().ShowsFocusMark(*form_->First));
  EXPECT_TRUE(form_->Input().ShowsFocusMark(*form_->B));
  EXPECT_FALSE(form_->Input().ShowsFocusMark(*form_->A));
}

}  // namespace
}  // namespace kirametoro
