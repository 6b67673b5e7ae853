// The main window's keys. While idle the digits type the set time and Enter starts, as a click
// on ▶ does; while counting Escape stops, as ■ does. Enter and Space do nothing on the strip, so
// a key pressed by mistake never stops a countdown.
#include "main_window/unit1.h"

namespace kirametoro {

void TForm1::FormKeyDown(TObject* /*Sender*/, TKey& Key) {
  const bool idle = Button1->Tag() == 0;
  if (idle && DigitOf(Key) >= 0) {
    typed_entry_.Type(DigitOf(Key));
    ShowTypedTime();
  } else if (idle && Key == TKey::Backspace) {
    if (typed_entry_.TakeBack()) ShowTypedTime();
  } else if (idle && Key == TKey::Enter) {
    Button1Click(Button1);
  } else if (!idle && Key == TKey::Escape) {
    Button1Click(SpeedButton9);
  } else {
    return;
  }
  Key = TKey::None;
}

}  // namespace kirametoro
