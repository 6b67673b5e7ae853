// The alarm window's flash tick and its dismissal.
#include "alarm_window/unit2.h"
#include "main_window/unit1.h"
#include "toolkit/drop_shadow.h"

namespace kirametoro {

// The phase is the window colour itself; any colour but yellow leads to the yellow phase.
void TForm2::Timer1Timer(TObject* /*Sender*/) {
  if (Color() == clYellow) {
    SetColor(clRed);
    Label2->SetCaption("  ");
    Label4->SetCaption("  ");
  } else {
    SetColor(clYellow);
    Label2->SetCaption("((");
    Label4->SetCaption("))");
  }
  Application().ProcessMessages();
}

// Shown modally, closing ends the modal loop, which then runs FormClose and hides the window.
void TForm2::Button1Click(TObject* /*Sender*/) { Close(); }

// Every way of closing the alarm stops the countdown; the window is hidden, never destroyed.
// A click on the strip's ■ that was waiting as the alarm rose has stopped it already: the
// close then must not toggle a new countdown on.
void TForm2::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) {
  if (Form1->Button1->Tag() != 0) Form1->Button1Click(nullptr);
}

void TForm2::FormShow(TObject* /*Sender*/) { PlaceInTopmostLayer(); }

// Escape closes the window as its close button does. Space and Enter press the focused ■, which
// the toolkit does for a focused button.
void TForm2::FormKeyDown(TObject* /*Sender*/, TKey& Key) {
  if (Key != TKey::Escape) return;
  Close();
  Key = TKey::None;
}

void TForm2::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  AddDropShadow(params, Application().SystemVersion());
}

}  // namespace kirametoro
