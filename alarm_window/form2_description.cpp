// The alarm window's form description.
#include "alarm_window/unit2.h"
#include "toolkit/describe.h"
#include "toolkit/faces.h"

namespace kirametoro {

namespace {

// Shared by both ■ buttons, so the two edges of the window look alike.
const TFont kButtonFont{kPGothic, 16, clWindowText, false};
// The size 131 is also the height given to the three labels below; change them together.
const TFont kBracketFont{kPGothic, 131, clWindowText, false};

}  // namespace

// Null until RunProgram stores the form CreateForm returns, so still null while the constructor
// runs; null again once the message loop has ended.
TForm2* Form2 = nullptr;

// The starting state is the yellow phase of Timer1Timer: yellow window, both brackets showing. The
// first tick therefore turns it red and blanks the brackets.
TForm2::TForm2(TApplication& application) : TForm(application, "Form2") {
  SetCaption("設定時間になりました！");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormStyle(TFormStyle::fsStayOnTop);
  SetPosition(TPosition::poScreenCenter);
  SetLeft(190);
  SetTop(857);
  SetClientWidth(672);
  SetClientHeight(190);
  SetColor(clYellow);
  SetAccessibleAlert(true);
  SetFont({kPGothic, 12, clWindowText, false});
  OnClose = Handler(&TForm2::FormClose);
  OnShow = Handler(&TForm2::FormShow);
  OnKeyDown = Handler(&TForm2::FormKeyDown);

  // Both buttons go through Button1Click to Close, so FormClose stops a running countdown
  // whichever is pressed.
  SpeedButton1 = Describe(AddElement<TSpeedButton>("SpeedButton1", nullptr))
                     .Bounds(0, 0, 24, 190)
                     .Caption("■")
                     .Hint("鳴り止め")
                     .AccessibleName("アラームを止める")
                     .Font(kButtonFont)
                     .OnClick(Handler(&TForm2::Button1Click));
  // Flush with the right edge: 648 + 24 = 672, the client width.
  SpeedButton2 = Describe(AddElement<TSpeedButton>("SpeedButton2", nullptr))
                     .Bounds(648, 0, 24, 190)
                     .Caption("■")
                     .Hint("鳴り止め")
                     .AccessibleName("アラームを止める")
                     .Font(kButtonFont)
                     .OnClick(Handler(&TForm2::Button1Click));
  // Labels draw no background: the window colour shows around the brackets as it changes.
  Label2 = Describe(AddElement<TLabel>("Label2", nullptr))
               .Bounds(151, 24, 80, 131)
               .Caption("((")
               .Alignment(TAlignment::taCenter)
               .AutoSize(false)
               .Font(kBracketFont);
  // The three labels adjoin: 151 + 80 = 231, and 231 + 211 = 442, where Label4 starts.
  Label3 = Describe(AddElement<TLabel>("Label3", nullptr))
               .Bounds(231, 24, 211, 131)
               .Caption("(◎)")
               .Alignment(TAlignment::taCenter)
               .Font(kBracketFont);
  // Fixed in size like Label2, since each tick swaps its caption between brackets and blanks.
  Label4 = Describe(AddElement<TLabel>("Label4", nullptr))
               .Bounds(442, 24, 80, 131)
               .Caption("))")
               .Alignment(TAlignment::taCenter)
               .AutoSize(false)
               .Font(kBracketFont);
  // The window has no tab stop: the keyboard's focus is its first ■.
  Input().SetDefaultFocus(SpeedButton1);

  // Created stopped, and no handler of this form starts it. One yellow and red cycle takes two
  // ticks, 1.5 s.
  Timer1 = Describe(AddTimer("Timer1"))
               .Enabled(false)
               .Interval(750)
               .OnTimer(Handler(&TForm2::Timer1Timer));
}

}  // namespace kirametoro
