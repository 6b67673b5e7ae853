// A small form with one element of each kind, for the Qt platform's tests.
#pragma once

#include "resources/pictures.h"
#include "toolkit/application.h"
#include "toolkit/describe.h"
#include "toolkit/faces.h"
#include "toolkit/form.h"

namespace kirametoro::testing {

class QtTestForm : public TForm {
 public:
  explicit QtTestForm(TApplication& application) : TForm(application, "QtTestForm") {
    SetCaption("キラメトロ（待機中）");
    SetBorderStyle(TBorderStyle::bsDialog);
    SetLeft(40);
    SetTop(30);
    // Everything is laid out inside 200 by 120: Progress reaches furthest right, to 144 + 52 =
    // 196, and Panel furthest down, to 40 + 70 = 110.
    SetClientWidth(200);
    SetClientHeight(120);
    SetColor(clNavy);
    SetFont({kPGothic, 12, clWindowText, false});

    Label = Describe(AddElement<TLabel>("Label", nullptr))
                .Bounds(4, 4, 60, 16)
                .Caption("00:00")
                .Hint("クリックして現在時刻を取得")
                .AutoSize(false)
                .Font({kGothic, 14, clYellow, true});
    // Starts 4 pixels wide for three characters and, unlike Label, does not turn auto-sizing off.
    Wide = Describe(AddElement<TLabel>("Wide", nullptr))
               .Bounds(4, 22, 4, 16)
               .Caption("■■■")
               .Font({kGothic, 14, clLime, false});
    Flat = Describe(AddElement<TSpeedButton>("Flat", nullptr))
               .Bounds(70, 4, 24, 18)
               .Caption("▲")
               .Hint("１時間進める")
               .Flat(true)
               .Font({kGothic, 16, clWhite, false})
               .OnClick([this](TObject*) { ++flat_clicks; });
    // The hint text is set together with ShowHint(false), so a test can tell having a hint from
    // showing one.
    Raised = Describe(AddElement<TSpeedButton>("Raised", nullptr))
                 .Bounds(100, 2, 36, 34)
                 .Glyph(&StartButtonGlyph())
                 .Hint("開始")
                 .ShowHint(false)
                 .OnClick([this](TObject*) { ++raised_clicks; });
    // Must be added before Shape, the radio buttons and Edit, which are given this pointer as
    // their parent.
    Panel = Describe(AddElement<TPanel>("Panel", nullptr))
                .Bounds(0, 40, 140, 70)
                .Color(clAqua)
                .BevelOuter(TPanelBevel::bvNone)
                .Cursor(TCursor::crDefault);
    // Overlaps Edit almost entirely: Shape spans x 66 to 96 and y 6 to 42, Edit x 70 to 95 and y
    // 10 to 43.
    Shape = Describe(AddElement<TShape>("Shape", Panel)).Bounds(66, 6, 30, 36).BrushColor(clRed);
    // Checked comes before OnClick in the chain, so the initial check cannot count as a click.
    Radio1 = Describe(AddElement<TRadioButton>("Radio1", Panel))
                 .Bounds(4, 4, 60, 18)
                 .Caption("時刻")
                 .Hint("何時何分にアラーム")
                 .Checked(true)
                 .OnClick([this](TObject*) { ++radio1_clicks; });
    Radio2 = Describe(AddElement<TRadioButton>("Radio2", Panel))
                 .Bounds(4, 26, 60, 18)
                 .Caption("時間")
                 .OnClick([this](TObject*) { ++radio2_clicks; });
    Edit = Describe(AddElement<TEdit>("Edit", Panel))
               .Bounds(70, 10, 25, 33)
               .Text("0")
               .ReadOnly(true)
               .TabStop(false)
               .Color(clBlack)
               .Font({kGothic, 29, clWhite, false});
    // Disabled but given a hint, which lets a test look for hints on an element that takes no
    // input.
    Progress = Describe(AddElement<TProgressBar>("Progress", nullptr))
                   .Bounds(144, 40, 52, 12)
                   .Hint("残り時間の割合")
                   .Enabled(false);
    Progress->SetBarColor(clYellow);
    Progress->SetPosition(50);
    // Its cursor differs from the crDefault that Panel names, so a move between the two has a
    // visible effect.
    Bevel = Describe(AddElement<TBevel>("Bevel", nullptr))
                .Bounds(144, 60, 50, 20)
                .Shape(TBevelShape::bsRaised)
                .Cursor(TCursor::crSizeAll);
  }

  // Assigned in the constructor body and never deleted here; the pointers are only for reaching
  // the elements from a test.
  TLabel* Label;
  TLabel* Wide;  // auto-size, narrower than its text
  TSpeedButton* Flat;
  TSpeedButton* Raised;
  TPanel* Panel;
  TShape* Shape;
  TRadioButton* Radio1;
  TRadioButton* Radio2;
  TEdit* Edit;
  TProgressBar* Progress;
  TBevel* Bevel;

  // Raised only by the OnClick handlers above and never reset, so a test that clicks repeatedly
  // has to compare with the earlier count.
  int flat_clicks = 0;
  int raised_clicks = 0;
  int radio1_clicks = 0;
  int radio2_clicks = 0;
};

}  // namespace kirametoro::testing
