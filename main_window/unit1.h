// The main window: the setting panel, the countdown strip and the alarm check.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "main_window/typed_entry.h"
#include "time/date_time.h"
#include "toolkit/application.h"
#include "toolkit/control.h"
#include "toolkit/form.h"

namespace kirametoro {

inline constexpr const char* kIdleCaption = "キラメトロ（待機中）";
inline constexpr const char* kIdleTitle = "Timer(待機中)";
// The digit cells' hint, and what a screen reader is told of the set time: the ways to set it
// and the keys.
inline constexpr const char* kSetTimeHint =
    "上下のボタンか数字キーで設定、Backspaceで一字戻す、Enterで開始、Escで中断";

class TForm1 : public TForm {
 public:
  explicit TForm1(TApplication& application);

  // Elements, in the order of the form description.
  TBevel* Bevel1;
  TLabel* Label4;
  TSpeedButton* SpeedButton9;
  TLabel* Label5;
  TLabel* Label6;
  TProgressBar* ProgressBar1;
  TPanel* Panel1;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;
  TSpeedButton* SpeedButton3;
  TSpeedButton* SpeedButton4;
  TLabel* Label1;
  TSpeedButton* SpeedButton5;
  TSpeedButton* SpeedButton6;
  TSpeedButton* SpeedButton7;
  TSpeedButton* SpeedButton8;
  TShape* Shape1;
  TShape* Shape2;
  TLabel* Label2;
  TLabel* Label3;
  TSpeedButton* Button1;
  TEdit* Edit1;
  TEdit* Edit2;
  TEdit* Edit3;
  TEdit* Edit4;
  TRadioButton* RadioButton1;
  TRadioButton* RadioButton2;
  TTimer* Timer1;
  TTimer* Timer2;

  // Start-up, the strip's drag and the display tick.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Label5MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Timer2Timer(TObject* Sender);

  // Set-time entry.
  void SpeedButton1Click(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void SpeedButton3Click(TObject* Sender);
  void SpeedButton4Click(TObject* Sender);
  void SpeedButton5Click(TObject* Sender);
  void SpeedButton6Click(TObject* Sender);
  void SpeedButton7Click(TObject* Sender);
  void SpeedButton8Click(TObject* Sender);
  void Label2Click(TObject* Sender);
  void RadioButton1Click(TObject* Sender);
  void RadioButton2Click(TObject* Sender);
  // A step, a click on the clock display, a mode switch or a start: the next digit typed starts
  // a new entry.
  void EndTypedEntry() { typed_entry_.End(); }

  // The keys: the typed set time, Enter to start and Escape to stop.
  void FormKeyDown(TObject* Sender, TKey& Key);

  // Start, stop and the countdown.
  void Button1Click(TObject* Sender);

  // The alarm check.
  void Timer1Timer(TObject* Sender);

  DateTimeValue GetTargetTime() const { return TargetTime; }

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  void SetModeHints(bool clock_mode);
  // Writes the time the typed entry reads as into the set time and the cells.
  void ShowTypedTime();

  // The eight step buttons of the set time, which a countdown locks.
  std::array<TSpeedButton*, 8> StepButtons() const;
  void StartSequence();
  void StopSequence();
  std::string ComputeTargetTime();
  void CountdownRefresh();

  void RaiseAlarm(const std::string& message);

  // The moment the countdown runs to.
  DateTimeValue TargetTime = 0;
  // The digits typed since the set time last changed by other means.
  TypedEntry typed_entry_;
  // Clicks on the start and stop buttons that arrive while a sequence lets messages run are
  // dropped, so the presentation always matches the running flag.
  bool in_sequence_ = false;
  // One alarm per countdown: a check that falls due while the alarm is being raised does nothing.
  bool raising_alarm_ = false;
};

extern TForm1* Form1;

}  // namespace kirametoro
