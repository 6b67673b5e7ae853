/*
 * Keeps up to four typed digits and reads them as a time, the last two as minutes, dropping digits
 * from the end until the time fits the mode.
 */
#include "main_window/typed_entry.h"

namespace kirametoro {

namespace {

constexpr std::size_t kDigitsOfATime = 4;

}  // namespace

void TypedEntry::Type(int digit) {
  // A fifth digit starts a new entry.
  if (digits_.size() == kDigitsOfATime) digits_.clear();
  digits_.push_back(static_cast<char>('0' + digit));
}

bool TypedEntry::TakeBack() {
  if (digits_.empty()) return false;
  digits_.pop_back();
  return true;
}

TypedEntry::Time TypedEntry::Read(bool clock_mode) const {
  // Typed 2575 fails as 25:75, so 257 is read as 2:57.
  for (std::size_t length = digits_.size(); length > 0; --length) {
    int value = 0;
    for (std::size_t i = 0; i < length; ++i) value = value * 10 + (digits_[i] - '0');
    Time time{value / 100, value % 100};
    if (time.minute <= 59 && (!clock_mode || time.hour <= 23)) return time;
  }
  return {};  // nothing typed, or no digit left after taking them back
}

}  // namespace kirametoro
