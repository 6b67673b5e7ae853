// A set time typed on the keyboard, digit by digit from the right as on a phone's timer: 2, 5
// reads 00:25 and 9, 3, 0 reads 09:30. Four digits make a whole entry; a fifth starts a new one.
#pragma once

#include <string>

namespace kirametoro {

class TypedEntry {
 public:
  struct Time {
    int hour = 0;
    int minute = 0;
  };

  void Type(int digit);
  // Takes the last typed digit back; false when there is none.
  bool TakeBack();
  // The next digit starts a new entry.
  void End() { digits_.clear(); }

  // The time the entry reads as in the mode. While the digits typed so far are no time of the
  // mode (minutes 60 to 99, a clock hour 24 to 99) it reads as the longest run of its first
  // digits that is one: 9, 0, 0 reads 00:09, 00:09, then 09:00.
  Time Read(bool clock_mode) const;

 private:
  std::string digits_;
};

}  // namespace kirametoro
