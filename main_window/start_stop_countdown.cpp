// Start, stop and the countdown refresh of the main window.
#include "main_window/countdown_text.h"
#include "main_window/unit1.h"
#include "time/text_patterns.h"

namespace kirametoro {

namespace {

// Makes a flag true for the life of a scope. A nested scope (the alarm's close stopping the
// countdown inside a start) gives back what it found, not false.
class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
  ~ScopedFlag() { flag_ = previous_; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  bool& flag_;
  bool previous_;
};

}  // namespace

std::array<TSpeedButton*, 8> TForm1::StepButtons() const {
  return {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4,
          SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8};
}

void TForm1::Button1Click(TObject* Sender) {
  // A click that was pending when a sequence let messages run would run the other sequence
  // nested inside this one and leave the presentation out of step with the running flag.
  if (Sender != nullptr && in_sequence_) return;
  ScopedFlag in_sequence(in_sequence_);
  if (Button1->Tag() == 0) {
    EndTypedEntry();
    StartSequence();
  } else {
    StopSequence();
  }
}

void TForm1::StartSequence() {
  Timer1->SetEnabled(true);
  Button1->SetTag(1);
  for (TSpeedButton* button : StepButtons()) button->SetEnabled(false);
  RadioButton1->SetEnabled(false);
  RadioButton2->SetEnabled(false);
  Label2->SetFontColor(clBlue);
  Label4->SetHint(ComputeTargetTime());
  Label5->SetHint(Label4->Hint());
  Label6->SetHint(Label4->Hint());
  ProgressBar1->SetMax(static_cast<std::int32_t>(WholeSecondsBetween(TargetTime, ClockNow())));
  // The countdown labels are written before any message can run, so zeros left by the last
  // countdown never reach the alarm check.
  Timer2Timer(nullptr);
  // An alarm due at once (slow repaints) can be raised and dismissed in there; its stop has
  // already restored the idle presentation.
  if (Button1->Tag() == 0) return;
  SetBorderStyle(TBorderStyle::bsNone);
  SetClientHeight(SpeedButton9->Height());
  SetClientWidth(185);
  SetFormStyle(TFormStyle::fsStayOnTop);
  ProgressBar1->SetBackgroundColor(clNavy);
  // After both rebuilds: a rebuilt native bar forgets its colour.
  ProgressBar1->SetBarColor(clYellow);
  Panel1->SetVisible(false);
}

// Sets TargetTime from the set time and the mode, and returns the mode hint.
std::string TForm1::ComputeTargetTime() {
  std::int32_t h = SpeedButton1->Tag();
  std::int32_t m = SpeedButton2->Tag();
  if (RadioButton1->Checked()) {
    // One reading for the comparison and the day, so a start at the turn of a minute cannot
    // pick the day from one minute and the comparison from the next.
    DateTimeValue now = ClockNow();
    bool today = CompareText(NumberText("%.2D%.2D", {h, m}), DateTimeText("HHMM", now)) > 0;
    DateParts day = SplitDate(today ? now : AddDays(now, 1));
    TargetTime = DateFromParts(day.year, day.month, day.day) +
                 TimeFromParts(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m), 0, 0);
    return NumberText("時刻モード（%.2D時%.2D分）", {h, m});
  }
  if (h < 24) {
    TargetTime = TimeFromParts(static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(m), 0, 0) +
                 ClockNow();
  } else {
    // Hours of a day and more go in as days: the time of day takes hours below 24 only.
    TargetTime = AddDays(ClockNow(), h / 24) + TimeFromParts(static_cast<std::uint16_t>(h % 24),
                                                             static_cast<std::uint16_t>(m), 0, 0);
  }
  return NumberText("時間モード（%.2D時間%.2D分）", {h, m});
}

void TForm1::CountdownRefresh() {
  DateTimeValue now = ClockNow();
  if (TargetTime - now > 0) {
    SetCaption(CountdownText(RemainingMilliseconds(TargetTime, now)));
    Label6->SetCaption(TextPiece(Caption(), 7, 2));
    std::string hours_and_minutes = TextPiece(Caption(), 1, 6);
    if (CompareText(Label5->Caption(), hours_and_minutes) != 0)
      Label5->SetCaption(hours_and_minutes);
    ProgressBar1->SetPosition(static_cast<std::int32_t>(WholeSecondsBetween(TargetTime, now)));
  } else {
    // Time is up: the caption and the bar keep what the last refresh with time left wrote.
    Label5->SetCaption(DateTimeText("HH:NN:", 0));
    Label6->SetCaption(DateTimeText("SS", 0));
  }
  if (Label2->Tag() == 0) {
    Label4->SetCaption("*");
    Label2->SetTag(1);
  } else {
    Label4->SetCaption("+");
    Label2->SetTag(0);
  }
  Application().SetTitle(Caption());
}

void TForm1::StopSequence() {
  Timer1->SetEnabled(false);
  Button1->SetTag(0);
  Application().SetTitle(kIdleTitle);
  for (TSpeedButton* button : StepButtons()) button->SetEnabled(true);
  RadioButton1->SetEnabled(true);
  RadioButton2->SetEnabled(true);
  SetCaption(kIdleCaption);
  Label2->SetFontColor(clTeal);
  Timer2Timer(nullptr);
  SetBorderStyle(TBorderStyle::bsDialog);
  SetClientHeight(Panel1->Height());
  SetClientWidth(Panel1->Width());
  // The strip may have been dragged far right: keep the wider window on the screen.
  int screen_width = Application().ScreenSize().width;
  if (screen_width < Left() + Width()) SetLeft(screen_width - Width());
  SetFormStyle(TFormStyle::fsNormal);
  Panel1->SetVisible(true);
}

}  // namespace kirametoro
