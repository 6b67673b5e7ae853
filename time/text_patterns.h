// Text patterns for date-time values and numbers, and the few plain text operations the windows
// use. Texts are UTF-8; "characters" are Unicode code points.
#pragma once

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "time/date_time.h"

namespace kirametoro {

// Writes `value` by a pattern of "HH", "NN", "SS", "MM" (minutes after an hour element) and ":".
// Letters match in either case; an element is a run of one letter. Every other character is
// copied. The time of day is |value| in whole milliseconds (RoundedMilliseconds) mod one day, and
// the milliseconds left over are dropped. Throws std::invalid_argument for any other letter
// element ("H", "HHH", "YY", or "MM" not preceded by an hour element: months are not supported).
std::string DateTimeText(std::string_view pattern, DateTimeValue value);

// One argument of NumberText; it remembers whether it came from a 32-bit or a 64-bit integer.
class NumberArg {
 public:
  NumberArg(std::int32_t value) : value_(value), wide_(false) {}  // NOLINT: implicit by design
  NumberArg(std::int64_t value) : value_(value), wide_(true) {}   // NOLINT: implicit by design
  std::int64_t value() const { return value_; }
  bool wide() const { return wide_; }

 private:
  std::int64_t value_;
  bool wide_;
};

// Copies `pattern`, writing each "%D"/"%d", "%.2D", "%2D" conversion from the next argument.
// Width and precision may be combined ("%4.2D"); "%%" writes "%". The width pads with blanks,
// the precision with zeros after any minus sign; neither ever cuts a number.
// Throws std::invalid_argument when conversions and arguments do not match: too few or too many
// arguments, another conversion letter or flag, a "%" at the end, or a width or precision over
// 1000.
std::string NumberText(std::string_view pattern, std::initializer_list<NumberArg> args);

// Reads a decimal integer ("09" gives 9), with an optional leading "+" or "-". Throws
// std::invalid_argument for anything else: empty text, blanks, other characters, or a number
// outside the int32 range.
std::int32_t TextToInteger(std::string_view text);

// Character by character by code point; a text that is the start of the other sorts first.
std::strong_ordering CompareText(std::string_view a, std::string_view b);
// `count` characters from 1-based `position`; fewer where the text ends; empty past the end.
// A position below 1 counts from the first character; a count below 1 gives an empty text.
std::string TextPiece(std::string_view text, int position, int count);
std::string JoinText(std::string_view first, std::string_view second);

}  // namespace kirametoro
