// The main window's form description: every element in creation order with its properties.
#include "main_window/unit1.h"
#include "resources/pictures.h"
#include "time/text_patterns.h"
#include "toolkit/describe.h"
#include "toolkit/faces.h"

namespace kirametoro {

namespace {

const TFont kWindowFont{kPGothic, 12, clWindowText, false};
const TFont kStripFont{kGothic, 27, clYellow, false};
const TFont kStepFont{kGothic, 16, clNavy, false};
const TFont kCellFont{kGothic, 29, clWhite, false};
const TFont kClockFont{kGothic, 19, clTeal, true};
const TFont kRadioFont{kGothic, 15, clWindowText, false};

}  // namespace

// Stays null through the constructor below, which does not assign it.
TForm1* Form1 = nullptr;

// Builds both faces of the window: the strip straight on the form and the setting panel, whose
// children take positions relative to it and move with it. Panel1 has to be created before them,
// because its pointer is handed over as their parent. FormCreate relies on all the element
// pointers set here.
TForm1::TForm1(TApplication& application) : TForm(application, "Form1") {
  SetCaption(kIdleCaption);
  SetBorderStyle(TBorderStyle::bsDialog);
  SetPosition(TPosition::poScreenCenter);
  SetLeft(412);
  SetTop(852);
  SetClientWidth(223);
  // Room for the strip and the panel together (41 + 71 = 112). FormCreate cuts the height to the
  // panel's own 71, and FormShow moves the panel from 40 to 0, over the strip.
  SetClientHeight(112);
  SetColor(clNavy);
  SetFont(kWindowFont);
  OnCreate = Handler(&TForm1::FormCreate);
  OnShow = Handler(&TForm1::FormShow);
  OnKeyDown = Handler(&TForm1::FormKeyDown);

  // The countdown strip, covered by the setting panel while idle.
  Bevel1 = Describe(AddElement<TBevel>("Bevel1", nullptr))
               .Bounds(0, 0, 146, 41)
               .Hint("残り時間の割合を表示")
               .AccessibleName("残り時間")
               .Shape(TBevelShape::bsRaised)
               .Cursor(TCursor::crSizeAll);
  // Sign of life: CountdownRefresh swaps the text between "*" and "+" at each call. The mouse
  // handler is shared with Label5 and Label6, so the strip can be dragged by any of the three.
  Label4 = Describe(AddElement<TLabel>("Label4", nullptr))
               .Bounds(9, 2, 14, 27)
               .Caption("*")
               .Font(kStripFont)
               .Cursor(TCursor::crSizeAll)
               .OnMouseDown(Handler(&TForm1::Label5MouseDown));
  // Its bounds fix the strip's size: StartSequence takes the client height from this button (41)
  // and sets the width to 185, which is 146 + 39. Change the bounds and that width together. The
  // click goes to the same handler as Button1, which stops because Button1's Tag is not 0.
  SpeedButton9 = Describe(AddElement<TSpeedButton>("SpeedButton9", nullptr))
                     .Bounds(146, 0, 39, 41)
                     .Caption("■")
                     .Hint("タイマーを中断")
                     .AccessibleName("停止")
                     .Font({kGothic, 19, clWindowText, false})
                     .OnClick(Handler(&TForm1::Button1Click));
  // Holds the first six characters of the remaining time and Label6 the last two: "01:25:09" is
  // shown as "01:25:" and "09". In duration mode Timer1Timer rings on exactly "00:00:" with "00",
  // the texts given here too, so a start must refresh both labels before a message can run.
  Label5 = Describe(AddElement<TLabel>("Label5", nullptr))
               .Bounds(26, 3, 84, 27)
               .Caption("00:00:")
               .Font(kStripFont)
               .Cursor(TCursor::crSizeAll)
               .OnMouseDown(Handler(&TForm1::Label5MouseDown));
  Label6 = Describe(AddElement<TLabel>("Label6", nullptr))
               .Bounds(109, 3, 28, 27)
               .Caption("00")
               .Font(kStripFont)
               .Cursor(TCursor::crSizeAll)
               .OnMouseDown(Handler(&TForm1::Label5MouseDown));
  // Shows time left, not time gone: StartSequence sets the maximum to the whole seconds until the
  // target and each refresh sets the position to those remaining, so the bar shrinks.
  ProgressBar1 = Describe(AddElement<TProgressBar>("ProgressBar1", nullptr))
                     .Bounds(3, 29, 140, 10)
                     .Hint("残り時間の割合を表示")
                     .AccessibleName("残り時間の割合")
                     .Enabled(false)
                     .TabOrder(1);

  // The setting panel.
  Panel1 = Describe(AddElement<TPanel>("Panel1", nullptr))
               .Bounds(0, 40, 222, 71)
               .Color(clAqua)
               .BevelOuter(TPanelBevel::bvNone)
               .ShowHint(false)
               .TabOrder(0);
  // Its Tag is the set hour that the start and the alarm check read. The hints of all eight step
  // buttons are the clock mode ones here; SetModeHints replaces them when the mode changes.
  SpeedButton1 = Describe(AddElement<TSpeedButton>("SpeedButton1", Panel1))
                     .Bounds(31, 1, 24, 18)
                     .Caption("▲")
                     .Hint("時刻を１時間進める")
                     .AccessibleName("時を上げる")
                     .Flat(true)
                     .Font(kStepFont)
                     .OnClick(Handler(&TForm1::SpeedButton1Click));
  // Past 59 the minute returns to 0 and SpeedButton1Click adds the hour: 09:59 becomes 10:00, and
  // 23:59 in clock mode becomes 00:00.
  SpeedButton2 = Describe(AddElement<TSpeedButton>("SpeedButton2", Panel1))
                     .Bounds(93, 1, 24, 18)
                     .Caption("▲")
                     .Hint("時刻を１分進める")
                     .AccessibleName("分を上げる")
                     .Flat(true)
                     .Font(kStepFont)
                     .OnClick(Handler(&TForm1::SpeedButton2Click));
  SpeedButton3 = Describe(AddElement<TSpeedButton>("SpeedButton3", Panel1))
                     .Bounds(31, 53, 24, 18)
                     .Caption("▼")
                     .Hint("時刻を１時間戻す")
                     .AccessibleName("時を下げる")
                     .Flat(true)
                     .Font(kStepFont)
                     .OnClick(Handler(&TForm1::SpeedButton3Click));
  // Below 0 the minute becomes 59 and SpeedButton3Click takes an hour. From 00:00 clock mode goes
  // to 23:59, while duration mode stays at 00:00.
  SpeedButton4 = Describe(AddElement<TSpeedButton>("SpeedButton4", Panel1))
                     .Bounds(93, 53, 24, 18)
                     .Caption("▼")
                     .Hint("時刻を１分戻す")
                     .AccessibleName("分を下げる")
                     .Flat(true)
                     .Font(kStepFont)
                     .OnClick(Handler(&TForm1::SpeedButton4Click));
  Label1 = Describe(AddElement<TLabel>("Label1", Panel1))
               .Bounds(54, 21, 15, 29)
               .Caption(":")
               .AccessibleName("設定")
               .Font({kGothic, 29, clWindowText, false});
  // Carries like the single step but keeps the units digit: 09:55 becomes 10:05.
  SpeedButton5 = Describe(AddElement<TSpeedButton>("SpeedButton5", Panel1))
                     .Bounds(67, 1, 24, 18)
                     .Caption("▲")
                     .Hint("時刻を１０分進める")
                     .AccessibleName("分を大きく上げる")
                     .Flat(true)
                     .Font(kStepFont)
                     .OnClick(Handler(&TForm1::SpeedButton5Click));
  SpeedButton6 = Describe(AddElement<TSpeedButton>("SpeedButton6", Panel1))
                     .Bounds(67, 53, 24, 18)
                     .Caption("▼")
                     .Hint("時刻を１０分戻す")
                     .AccessibleName("分を大きく下げる")
                     .Flat(true)
                     .Font(kStepFont)
                     .OnClick(Handler(&TForm1::SpeedButton6Click));
  // Steps 12 hours in clock mode and 10 in duration mode. The accessible name gives no number, so
  // it suits both, as SetModeHints changes only the hint. In duration mode 9 hours stay 9, since
  // 10 cannot be taken off.
  SpeedButton7 = Describe(AddElement<TSpeedButton>("SpeedButton7", Panel1))
                     .Bounds(5, 53, 24, 18)
                     .Caption("▼")
                     .Hint("時刻を１２時間戻す")
                     .AccessibleName("時を大きく下げる")
                     .Flat(true)
                     .Font(kStepFont)
                     .OnClick(Handler(&TForm1::SpeedButton7Click));
  // In clock mode 15 wraps to 3; in duration mode 95 wraps to 5.
  SpeedButton8 = Describe(AddElement<TSpeedButton>("SpeedButton8", Panel1))
                     .Bounds(5, 1, 24, 18)
                     .Caption("▲")
                     .Hint("時刻を１２時間進める")
                     .AccessibleName("時を大きく上げる")
                     .Flat(true)
                     .Font(kStepFont)
                     .OnClick(Handler(&TForm1::SpeedButton8Click));
  // The two black shapes reach 6 pixels left of the first cell of each pair, at the cells' top and
  // height, so hours and minutes each look like one black box.
  Shape1 = Describe(AddElement<TShape>("Shape1", Panel1)).Bounds(2, 19, 26, 33).BrushColor(clBlack);
  Shape2 =
      Describe(AddElement<TShape>("Shape2", Panel1)).Bounds(64, 19, 26, 33).BrushColor(clBlack);
  // Shows hours and minutes only; the seconds are in Label3, which starts where this ends (126 +
  // 67 = 193). The fixed size keeps them joined. Its Tag also remembers which sign Label4 shows
  // next.
  Label2 = Describe(AddElement<TLabel>("Label2", Panel1))
               .Bounds(126, 4, 67, 19)
               .Caption("00:00:00")
               .Hint("クリックして現在時刻を取得")
               .AccessibleName("時計")
               .AutoSize(false)
               .Font(kClockFont)
               .OnClick(Handler(&TForm1::Label2Click));
  Label3 = Describe(AddElement<TLabel>("Label3", Panel1))
               .Bounds(193, 4, 23, 19)
               .Caption("00")
               .Hint("クリックして現在時刻を取得")
               .AutoSize(false)
               .Font(kClockFont)
               .OnClick(Handler(&TForm1::Label2Click));
  // Its Tag is the running flag for the whole window: 0 while idle, 1 while counting. It
  // disappears with the panel during a countdown, which leaves SpeedButton9 to stop it.
  Button1 = Describe(AddElement<TSpeedButton>("Button1", Panel1))
                .Bounds(126, 26, 36, 41)
                .Glyph(&StartButtonGlyph())
                .Hint("タイマーを開始")
                .AccessibleName("開始")
                .Font({kPGothic, 21, clWindowText, false})
                .OnClick(Handler(&TForm1::Button1Click));
  // Addresses of the members, so that the loop fills Edit1 to Edit4 themselves. The three arrays
  // run in parallel: tens and units of the hour, then of the minute.
  TEdit** cells[] = {&Edit1, &Edit2, &Edit3, &Edit4};
  const char* cell_names[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
  // Cells of a pair touch at a width of 25 (8 + 25 = 33, 70 + 25 = 95); the gap from 58 to 70 is
  // for the colon.
  const int cell_lefts[] = {8, 33, 70, 95};
  // An edit box never selects its text as it takes the focus, so a cell shows no selection.
  for (int i = 0; i < 4; ++i) {
    *cells[i] = Describe(AddElement<TEdit>(cell_names[i], Panel1))
                    .Bounds(cell_lefts[i], 19, 25, 33)
                    .Hint(kSetTimeHint)
                    .Text("0")
                    .ReadOnly(true)
                    .TabStop(false)
                    .Color(clBlack)
                    .Font(kCellFont)
                    .TabOrder(i);
  }
  // Its checked state is the mode: checked means clock mode, unchecked duration mode. It starts
  // checked to agree with the aqua panel and the hints above.
  RadioButton1 = Describe(AddElement<TRadioButton>("RadioButton1", Panel1))
                     .Bounds(165, 26, 52, 19)
                     .Caption("時刻")
                     .Hint("何時何分にアラーム")
                     .AccessibleName("時刻")
                     .Checked(true)
                     .TabStop(true)
                     .Font(kRadioFont)
                     .TabOrder(4)
                     .OnClick(Handler(&TForm1::RadioButton1Click));
  // A click also resets the set time to 00:00, through Label2Click.
  RadioButton2 = Describe(AddElement<TRadioButton>("RadioButton2", Panel1))
                     .Bounds(165, 49, 52, 18)
                     .Caption("時間")
                     .Hint("何時間何分後にアラーム")
                     .AccessibleName("時間")
                     .Font(kRadioFont)
                     .TabOrder(5)
                     .OnClick(Handler(&TForm1::RadioButton2Click));

  // A screen reader reads the clock display and the strip as the texts they show, told of their
  // changes at a measured pace, and the four cells as one set time, through the colon between
  // them: "09時30分" in clock mode, "00時間25分" in duration mode.
  Label2->SetAccessibleValueParts({Label2, Label3});
  Label2->SetAccessibleValuePaced(true);
  Bevel1->SetAccessibleValueParts({Label5, Label6});
  Bevel1->SetAccessibleValuePaced(true);
  ProgressBar1->SetAccessibleValuePaced(true);
  Label1->SetAccessibleValueParts({Edit1, Edit2, Edit3, Edit4});
  // Worked out from the mode and the two tags at the time of the call, so a change of either needs
  // no update here.
  Label1->SetAccessibleValueText([this] {
    return NumberText(RadioButton1->Checked() ? "%.2D時%.2D分" : "%.2D時間%.2D分",
                      {SpeedButton1->Tag(), SpeedButton2->Tag()});
  });

  // Off until StartSequence enables it; RaiseAlarm and StopSequence turn it off again.
  Timer1 = Describe(AddTimer("Timer1"))
               .Enabled(false)
               .Interval(100)
               .OnTimer(Handler(&TForm1::Timer1Timer));
  // Serves both states: the clock while idle, the countdown while running. The clock's hours and
  // minutes are rewritten on a tick that sees second 00, so the interval must stay below one
  // second.
  Timer2 = Describe(AddTimer("Timer2")).Interval(500).OnTimer(Handler(&TForm1::Timer2Timer));
}

}  // namespace kirametoro
