// The text each kind of element shows, and what an element that reads out others makes of their
// texts for a screen reader.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/accessible.h"
#include "toolkit/application.h"
#include "toolkit/describe.h"
#include "toolkit/sim/sim_platform.h"

namespace kirametoro {
namespace {

class TextsForm : public TForm {
 public:
  explicit TextsForm(TApplication& application) : TForm(application, "TextsForm") {
    SetClientWidth(200);
    SetClientHeight(100);
    Label = Describe(AddElement<TLabel>("Label", nullptr)).Bounds(0, 0, 40, 20).Caption("12:");
    Button =
        Describe(AddElement<TSpeedButton>("Button", nullptr)).Bounds(50, 0, 40, 20).Caption("開始");
    Edit = Describe(AddElement<TEdit>("Edit", nullptr)).Bounds(100, 0, 40, 20).Text("34");
    Panel = Describe(AddElement<TPanel>("Panel", nullptr)).Bounds(0, 30, 200, 40);
    Radio = Describe(AddElement<TRadioButton>("Radio", Panel)).Bounds(0, 0, 60, 20).Caption("時刻");
    Reader = Describe(AddElement<TBevel>("Reader", nullptr)).Bounds(0, 80, 200, 20);
    Reader->SetAccessibleValueParts({Label, Radio, Edit, Button});
  }

  TLabel* Label;
  TSpeedButton* Button;
  TEdit* Edit;
  TPanel* Panel;
  TRadioButton* Radio;
  TBevel* Reader;
};

TEST(ShownTextTest, EachKindShowsItsCaptionOrTextAndARadioCaptionIsNoPartOfAValue) {
  SimulatedPlatform sim{{{2024, 1, 1}, {9, 0, 0, 0}}};
  TextsForm* form = nullptr;
  sim.Launch([&form, &sim] {
    TApplication application(sim);
    form = application.CreateForm<TextsForm>();
    application.Run();
  });
  sim.Call([&form] {
    TextsForm& f = *form;
    const struct {
      const TControl* element;
      const char* text;
    } shown[] = {{f.Label, "12:"},  {f.Button, "開始"}, {f.Edit, "34"},
                 {f.Radio, "時刻"}, {f.Panel, ""},      {f.Reader, ""}};
    for (const auto& s : shown) EXPECT_EQ(s.element->Text(), s.text) << s.element->Name();

    // The radio button's caption is its name to a screen reader, never part of another's value.
    EXPECT_EQ(AccessibleNodeOf(*f.Reader).value, "12:34開始");
    EXPECT_EQ(AccessibleNodeOf(*f.Edit).value, "34");
    EXPECT_EQ(AccessibleNodeOf(*f.Radio).value, "");
    f.Edit->SetText("5");
    EXPECT_EQ(AccessibleNodeOf(*f.Reader).value, "12:5開始");
    f.Application().Terminate();
  });
}

}  // namespace
}  // namespace kirametoro
