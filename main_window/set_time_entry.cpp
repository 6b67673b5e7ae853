// Set-time entry: the eight step buttons, the clock display click and the two modes.
//
// The set hour lives in SpeedButton1.Tag with a copy in SpeedButton3.Tag, the set minute in
// SpeedButton2.Tag with a copy in SpeedButton4.Tag. A ▲ operation owns the ▲ copy and ends by
// copying it onto the ▼ copy; a ▼ operation the other way round.
#include <array>

#include "main_window/unit1.h"
#include "time/text_patterns.h"

namespace kirametoro {

namespace {

enum class Carry { None, Up, Down };

struct Outcome {
  std::int32_t value;
  Carry carry = Carry::None;
};

// A rule takes the operation's own copy and the hour on SpeedButton3 (read by the duration-mode
// minute borrows, which refuse to go below 00:00).
using Rule = Outcome (*)(std::int32_t value, std::int32_t hour);

// Which number a step changes.
enum class Unit { Hour, Minute };
// Which copy the step owns: the ▲ one (SpeedButton1/2) or the ▼ one (SpeedButton3/4).
enum class OwnCopy { Up, Down };

struct StepRule {
  Unit unit;
  OwnCopy own_copy;
  Rule clock;     // the rule in clock mode
  Rule duration;  // the rule in duration mode
};

// clang-format off
constexpr StepRule kHourPlusOne{Unit::Hour, OwnCopy::Up,
    [](std::int32_t h, std::int32_t) { return Outcome{h + 1 > 23 ? 0 : h + 1}; },
    [](std::int32_t h, std::int32_t) { return Outcome{h + 1 > 99 ? 0 : h + 1}; }};
constexpr StepRule kHourMinusOne{Unit::Hour, OwnCopy::Down,
    [](std::int32_t h, std::int32_t) { return Outcome{h - 1 < 0 ? 23 : h - 1}; },
    [](std::int32_t h, std::int32_t) { return Outcome{h - 1 < 0 ? 0 : h - 1}; }};
constexpr StepRule kHourPlusMany{Unit::Hour, OwnCopy::Up,
    [](std::int32_t h, std::int32_t) { return Outcome{h + 12 > 23 ? h - 12 : h + 12}; },
    [](std::int32_t h, std::int32_t) { return Outcome{h + 10 > 99 ? h - 90 : h + 10}; }};
constexpr StepRule kHourMinusMany{Unit::Hour, OwnCopy::Down,
    [](std::int32_t h, std::int32_t) { return Outcome{h - 12 < 0 ? h + 12 : h - 12}; },
    [](std::int32_t h, std::int32_t) { return Outcome{h - 10 < 0 ? h : h - 10}; }};
// The minute ▲ steps do not depend on the mode: the hour they carry into does.
constexpr Rule kMinutePlusOne = [](std::int32_t m, std::int32_t) {
  return m + 1 > 59 ? Outcome{0, Carry::Up} : Outcome{m + 1}; };
constexpr Rule kMinutePlusTen = [](std::int32_t m, std::int32_t) {
  return m + 10 > 59 ? Outcome{m - 50, Carry::Up} : Outcome{m + 10}; };
constexpr StepRule kMinuteUpOne{Unit::Minute, OwnCopy::Up, kMinutePlusOne, kMinutePlusOne};
constexpr StepRule kMinuteUpTen{Unit::Minute, OwnCopy::Up, kMinutePlusTen, kMinutePlusTen};
// In duration mode a minute step below 00:00 leaves the set time as it is.
constexpr StepRule kMinuteDownOne{Unit::Minute, OwnCopy::Down,
    [](std::int32_t m, std::int32_t) {
      return m - 1 < 0 ? Outcome{59, Carry::Down} : Outcome{m - 1}; },
    [](std::int32_t m, std::int32_t h) {
      if (m - 1 >= 0) return Outcome{m - 1};
      return h == 0 ? Outcome{m} : Outcome{59, Carry::Down}; }};
constexpr StepRule kMinuteDownTen{Unit::Minute, OwnCopy::Down,
    [](std::int32_t m, std::int32_t) {
      return m - 10 < 0 ? Outcome{m + 50, Carry::Down} : Outcome{m - 10}; },
    [](std::int32_t m, std::int32_t h) {
      if (m - 10 >= 0) return Outcome{m - 10};
      return h == 0 ? Outcome{m} : Outcome{m + 50, Carry::Down}; }};
// clang-format on

void WriteCells(TEdit* tens, TEdit* units, std::int32_t value) {
  tens->SetText(NumberText("%D", {value / 10}));
  units->SetText(NumberText("%D", {value % 10}));
}

// The course of every step: the new value into the own copy, then a carry or borrow (which
// writes the hour cells and copies the hour), then this value's cells, then its other copy.
void Step(TForm1& form, const StepRule& rule) {
  form.EndTypedEntry();
  bool minute = rule.unit == Unit::Minute;
  TSpeedButton* up = minute ? form.SpeedButton2 : form.SpeedButton1;
  TSpeedButton* down = minute ? form.SpeedButton4 : form.SpeedButton3;
  TSpeedButton* own = rule.own_copy == OwnCopy::Up ? up : down;
  TSpeedButton* other = rule.own_copy == OwnCopy::Up ? down : up;

  Rule apply = form.RadioButton1->Checked() ? rule.clock : rule.duration;
  Outcome outcome = apply(own->Tag(), form.SpeedButton3->Tag());
  own->SetTag(outcome.value);
  if (outcome.carry == Carry::Up) form.SpeedButton1Click(nullptr);
  if (outcome.carry == Carry::Down) form.SpeedButton3Click(nullptr);
  if (minute) {
    WriteCells(form.Edit3, form.Edit4, outcome.value);
  } else {
    WriteCells(form.Edit1, form.Edit2, outcome.value);
  }
  other->SetTag(outcome.value);
}

}  // namespace

void TForm1::SpeedButton1Click(TObject* /*Sender*/) { Step(*this, kHourPlusOne); }
void TForm1::SpeedButton3Click(TObject* /*Sender*/) { Step(*this, kHourMinusOne); }
void TForm1::SpeedButton8Click(TObject* /*Sender*/) { Step(*this, kHourPlusMany); }
void TForm1::SpeedButton7Click(TObject* /*Sender*/) { Step(*this, kHourMinusMany); }
void TForm1::SpeedButton2Click(TObject* /*Sender*/) { Step(*this, kMinuteUpOne); }
void TForm1::SpeedButton5Click(TObject* /*Sender*/) { Step(*this, kMinuteUpTen); }
void TForm1::SpeedButton4Click(TObject* /*Sender*/) { Step(*this, kMinuteDownOne); }
void TForm1::SpeedButton6Click(TObject* /*Sender*/) { Step(*this, kMinuteDownTen); }

void TForm1::Label2Click(TObject* Sender) {
  // While a countdown is armed the set time must stay what the target was computed from.
  if (Sender != nullptr && Button1->Tag() != 0) return;
  EndTypedEntry();
  if (RadioButton1->Checked()) {
    SpeedButton1->SetTag(TextToInteger(DateTimeText("HH", ClockNow())));
    WriteCells(Edit1, Edit2, SpeedButton1->Tag());
    SpeedButton2->SetTag(TextToInteger(DateTimeText("NN", ClockNow())));
    WriteCells(Edit3, Edit4, SpeedButton2->Tag());
  } else {
    SpeedButton1->SetTag(0);
    Edit1->SetText("0");
    Edit2->SetText("0");
    SpeedButton2->SetTag(0);
    Edit3->SetText("0");
    Edit4->SetText("0");
  }
  SpeedButton3->SetTag(SpeedButton1->Tag());
  SpeedButton4->SetTag(SpeedButton2->Tag());
}

// The whole set time at once, in the order the clock display's click writes it.
void TForm1::ShowTypedTime() {
  TypedEntry::Time time = typed_entry_.Read(RadioButton1->Checked());
  SpeedButton1->SetTag(time.hour);
  WriteCells(Edit1, Edit2, time.hour);
  SpeedButton2->SetTag(time.minute);
  WriteCells(Edit3, Edit4, time.minute);
  SpeedButton3->SetTag(SpeedButton1->Tag());
  SpeedButton4->SetTag(SpeedButton2->Tag());
}

void TForm1::RadioButton1Click(TObject* /*Sender*/) {
  Panel1->SetColor(clAqua);
  Label2Click(nullptr);
  SetModeHints(true);
}

void TForm1::RadioButton2Click(TObject* /*Sender*/) {
  Panel1->SetColor(clLime);
  Label2Click(nullptr);
  SetModeHints(false);
}

void TForm1::SetModeHints(bool clock_mode) {
  struct Row {
    TControl* element;
    const char* clock;
    const char* duration;
  };
  const std::array<Row, 10> rows{{
      {Label2, "クリックして現在時刻を取得", "クリックして設定時間をクリア"},
      {Label3, "クリックして現在時刻を取得", "クリックして設定時間をクリア"},
      {SpeedButton8, "時刻を１２時間進める", "時間を１０時間増やす"},
      {SpeedButton1, "時刻を１時間進める", "時間を１時間増やす"},
      {SpeedButton5, "時刻を１０分進める", "時間を１０分間増やす"},
      {SpeedButton2, "時刻を１分進める", "時間を１分間増やす"},
      {SpeedButton7, "時刻を１２時間戻す", "時間を１０時間減らす"},
      {SpeedButton3, "時刻を１時間戻す", "時間を１時間減らす"},
      {SpeedButton6, "時刻を１０分戻す", "時間を１０分間減らす"},
      {SpeedButton4, "時刻を１分戻す", "時間を１分間減らす"},
  }};
  for (const Row& row : rows) row.element->SetHint(clock_mode ? row.clock : row.duration);
}

}  // namespace kirametoro
