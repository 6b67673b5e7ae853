#include "app/program.h"

#include "alarm_window/unit2.h"
#include "main_window/unit1.h"
#include "toolkit/application.h"

namespace kirametoro {

void RunProgram(Platform& platform) {
  TApplication application(platform);
  application.SetTitle(kIdleTitle);
  Form1 = application.CreateForm<TForm1>();
  Form2 = application.CreateForm<TForm2>();
  application.Run();
  // The windows go with the application object.
  Form1 = nullptr;
  Form2 = nullptr;
}

}  // namespace kirametoro
