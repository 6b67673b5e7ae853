// The alarm check: ten times a second while a countdown is armed.
#include "alarm_window/unit2.h"
#include "main_window/unit1.h"
#include "time/text_patterns.h"

namespace kirametoro {

void TForm1::Timer1Timer(TObject* /*Sender*/) {
  // The flash step of a rising alarm lets messages run while this check is still on.
  if (raising_alarm_) return;
  std::int32_t h = SpeedButton1->Tag();
  std::int32_t m = SpeedButton2->Tag();
  if (RadioButton1->Checked()) {
    DateTimeValue now = ClockNow();
    bool set_minute = CompareText(NumberText("%.2D%.2D", {h, m}), DateTimeText("HHMM", now)) == 0;
    // A minute that passed unseen (the machine asleep, the clock moved over it) still rings.
    bool passed = now >= TargetTime;
    if (set_minute || passed)
      RaiseAlarm(NumberText("設定時刻（%.2D時%.2d分）になりました！", {h, m}));
  } else if (Label5->Caption() == "00:00:" && Label6->Caption() == "00") {
    RaiseAlarm(NumberText("設定時間（%.2D時間%.2d分）が経過しました！", {h, m}));
  }
}

void TForm1::RaiseAlarm(const std::string& message) {
  raising_alarm_ = true;
  Form2->SetCaption(message);
  Form2->Timer1->SetEnabled(true);
  Form2->Timer1Timer(nullptr);
  Timer1->SetEnabled(false);
  raising_alarm_ = false;
  // Closing the alarm window stops the countdown before this returns.
  Form2->ShowModal();
}

}  // namespace kirametoro
