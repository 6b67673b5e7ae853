// The alarm window: a large window above all others that flashes yellow and red.
#pragma once

#include "toolkit/application.h"
#include "toolkit/control.h"
#include "toolkit/form.h"

namespace kirametoro {

class TForm2 : public TForm {
 public:
  explicit TForm2(TApplication& application);

  // Elements, in the order of the form description.
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;
  TTimer* Timer1;

  void Timer1Timer(TObject* Sender);
  void Button1Click(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormShow(TObject* Sender);
  void FormKeyDown(TObject* Sender, TKey& Key);

 protected:
  void CreateParams(TCreateParams& params) override;
};

extern TForm2* Form2;

}  // namespace kirametoro
