// Start-up of the main window, its placement above other windows, the strip's drag and the
// display tick with the clock display.
#include "main_window/unit1.h"
#include "time/text_patterns.h"
#include "toolkit/drop_shadow.h"

namespace kirametoro {

void TForm1::FormCreate(TObject* /*Sender*/) {
  SetClientHeight(Panel1->Height());
  RadioButton1Click(nullptr);
  Timer2Timer(nullptr);
  ProgressBar1->SetBarColor(clYellow);
}

// Runs at every showing, also after each rebuild of the native window by a change of style.
void TForm1::FormShow(TObject* /*Sender*/) {
  PlaceInTopmostLayer();
  Panel1->SetTop(0);
}

void TForm1::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  AddDropShadow(params, Application().SystemVersion());
}

// The strip has no title bar: its labels drag it.
void TForm1::Label5MouseDown(TObject* /*Sender*/, TMouseButton Button, TShiftState /*Shift*/,
                             int /*X*/, int /*Y*/) {
  if (Button != TMouseButton::mbLeft) return;
  StartSystemMove();
}

void TForm1::Timer2Timer(TObject* Sender) {
  if (Button1->Tag() != 0) {
    CountdownRefresh();
  } else {
    Label3->SetCaption(DateTimeText("SS", ClockNow()));
    // Hours and minutes change only on the tick that sees second 00, or when called directly.
    if (CompareText(Label3->Caption(), "00") == 0 || Sender == nullptr) {
      Label2->SetCaption(DateTimeText("HH:MM:", ClockNow()));
    }
  }
  Application().ProcessMessages();
}

}  // namespace kirametoro
