/*
 * Fills date-time and number patterns in a single left-to-right scan, reads integers strictly, and
 * compares, cuts and joins UTF-8 text. Both pattern writers copy ordinary text byte by byte, which
 * leaves multi-byte characters whole, and throw on an element they do not know instead of copying
 * it. Letter and digit tests cover ASCII only and ignore the locale. The functions share no state.
 */
#include "time/text_patterns.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kirametoro {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// UTF-8 continuation bytes are 10xxxxxx; every other byte starts a character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Needs n from 0 to 99; 100 would write ':' as its first character, the one after '9'.
void AppendTwoDigits(std::string& out, std::int64_t n) {
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

constexpr std::size_t kMaxFieldSize = 1000;

// Reads the digits of a width or precision at `i` and moves `i` past them.
std::size_t ReadFieldSize(std::string_view pattern, std::size_t& i) {
  // Without digits the result is 0, which AppendNumber treats as no minimum.
  std::size_t n = 0;
  for (; i < pattern.size() && IsDigit(pattern[i]); ++i) {
    n = n * 10 + static_cast<std::size_t>(pattern[i] - '0');
    // Checked after each digit, so n stays at 10009 or less and cannot overflow however long the
    // digits run.
    if (n > kMaxFieldSize) throw std::invalid_argument("NumberText: width or precision too large");
  }
  return n;
}

void AppendNumber(std::string& out, std::int64_t value, std::size_t width, std::size_t precision) {
  // Through the unsigned magnitude, so the int64 minimum has one too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits;
  // The body runs once even for 0, which therefore gives "0" and not an empty text.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  // The order matters: zeros, then the minus, then blanks. For -5 with width 5 and precision 2 the
  // text grows from "5" to "05", "-05" and "  -05".
  if (digits.size() < precision) digits.insert(0, precision - digits.size(), '0');
  if (value < 0) digits.insert(digits.begin(), '-');
  if (digits.size() < width) out.append(width - digits.size(), ' ');
  out += digits;
}

// Moves `from` over `n` characters, stopping at the end of the text.
std::size_t SkipCharacters(std::string_view text, std::size_t from, std::int64_t n) {
  // One pass takes a lead byte and its continuation bytes, so 時 with its three bytes counts once.
  // A zero or negative n moves nothing.
  for (; n > 0 && from < text.size(); --n) {
    ++from;
    while (from < text.size() && IsContinuationByte(text[from])) ++from;
  }
  return from;
}

}  // namespace

std::string DateTimeText(std::string_view pattern, DateTimeValue value) {
  // Rounding comes before the split, so 59.9996 s becomes 60000 ms and reads 00:01:00 in all its
  // elements.
  const double t = RoundedMilliseconds(value);
  // fmod is exact, so whole days drop out without an integer conversion of a huge value.
  const double ms_of_day = std::isfinite(t) ? std::fmod(std::fabs(t), 86400000.0) : 0.0;
  const auto ms = static_cast<std::int64_t>(ms_of_day);
  // For 09:05:30.250, ms is 32730250: hour 9, minute 545 % 60 = 5, second 30250 / 1000 = 30.
  const std::int64_t hour = ms / 3600000;
  const std::int64_t minute = ms / 60000 % 60;
  const std::int64_t second = ms % 60000 / 1000;

  std::string out;
  bool after_hour = false;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char letter = ToUpper(pattern[i]);
    if (!IsAsciiLetter(letter)) {
      out += pattern[i++];
      continue;
    }
    std::size_t end = i + 1;
    while (end < pattern.size() && ToUpper(pattern[end]) == letter) ++end;
    const std::string_view element = pattern.substr(i, end - i);
    const bool supported = element.size() == 2 && (letter == 'H' || letter == 'N' ||
                                                   letter == 'S' || (letter == 'M' && after_hour));
    if (!supported) {
      throw std::invalid_argument("DateTimeText: unsupported element \"" + std::string(element) +
                                  "\"");
    }
    // NN and an accepted MM both end up at the minute.
    AppendTwoDigits(out, letter == 'H' ? hour : letter == 'S' ? second : minute);
    // Only elements change this flag, not copied characters: "HH:MM" works, while in "HH:NN:MM"
    // the NN clears it and MM throws.
    after_hour = letter == 'H';
    i = end;
  }
  return out;
}

std::string NumberText(std::string_view pattern, std::initializer_list<NumberArg> args) {
  const NumberArg* next = args.begin();
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] != '%') {
      out += pattern[i++];
      continue;
    }
    ++i;
    if (i < pattern.size() && pattern[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    const std::size_t width = ReadFieldSize(pattern, i);
    std::size_t precision = 0;
    if (i < pattern.size() && pattern[i] == '.') {
      ++i;
      // ReadFieldSize would take missing digits for 0, so "%.D" has to be caught here.
      if (i == pattern.size() || !IsDigit(pattern[i])) {
        throw std::invalid_argument("NumberText: precision without digits");
      }
      precision = ReadFieldSize(pattern, i);
    }
    // Flags are not parsed, so the '-' of "%-2D" arrives here as an unknown conversion letter.
    if (i == pattern.size() || ToUpper(pattern[i]) != 'D') {
      throw std::invalid_argument("NumberText: unsupported conversion in \"" +
                                  std::string(pattern) + "\"");
    }
    ++i;
    if (next == args.end()) throw std::invalid_argument("NumberText: too few arguments");
    AppendNumber(out, next->value(), width, precision);
    ++next;
  }
  if (next != args.end()) throw std::invalid_argument("NumberText: too many arguments");
  return out;
}

std::int32_t TextToInteger(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  if (i == text.size()) {
    throw std::invalid_argument("TextToInteger: \"" + std::string(text) + "\" is no integer");
  }
  // 2147483648, the size of the int32 minimum. Stopping there digit by digit keeps the int64
  // magnitude from overflowing on long input.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) {
      throw std::invalid_argument("TextToInteger: \"" + std::string(text) + "\" is no integer");
    }
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) {
      throw std::invalid_argument("TextToInteger: \"" + std::string(text) + "\" is out of range");
    }
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  // Only an unsigned or "+" 2147483648 gets this far and fails; with a minus it is the valid
  // minimum.
  if (value > std::numeric_limits<std::int32_t>::max()) {
    throw std::invalid_argument("TextToInteger: \"" + std::string(text) + "\" is out of range");
  }
  return static_cast<std::int32_t>(value);
}

std::strong_ordering CompareText(std::string_view a, std::string_view b) {
  // char_traits<char> compares bytes as unsigned char, and UTF-8 byte order is code point order.
  return a <=> b;
}

std::string TextPiece(std::string_view text, int position, int count) {
  if (count < 1) return {};
  // Widened before the subtraction, since INT_MIN - 1 would overflow an int. The skip stops at the
  // end of the text, so begin is a valid start for substr.
  const std::size_t begin = SkipCharacters(text, 0, std::int64_t{position} - 1);
  const std::size_t end = SkipCharacters(text, begin, count);
  return std::string(text.substr(begin, end - begin));
}

std::string JoinText(std::string_view first, std::string_view second) {
  std::string joined;
  joined.reserve(first.size() + second.size());
  joined.append(first).append(second);
  return joined;
}

}  // namespace kirametoro
