/*
 * Runs the text functions over tables of named rows, with one test for accepted input and one for
 * rejected input where a function can throw. The rows combine patterns and Japanese texts with the
 * edges of rounding, integer range and character counting. SCOPED_TRACE names the row, or the
 * input itself, in a failure message. Expected texts are compared byte for byte as UTF-8, so the
 * source must be read in that encoding.
 */
#include "time/text_patterns.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kirametoro {
namespace {

// All readings fall on one fixed date, so subtracting two of them gives a span within a day that
// carries the rounding error of real clock values.
double At(int hour, int minute, int second, int ms) {
  return FromClockReading({{2024, 3, 15},
                           {static_cast<std::uint16_t>(hour), static_cast<std::uint16_t>(minute),
                            static_cast<std::uint16_t>(second), static_cast<std::uint16_t>(ms)}});
}

TEST(DateTimeTextTest, WritesThePatternsInUse) {
  const double ms = 1.0 / 86400000.0;
  const double now = At(9, 5, 30, 250);
  struct Row {
    const char* name;
    const char* pattern;
    double value;
    const char* expected;
  };
  // The first span is 01:02:03.700 and loses its 700 ms. The negative one is -90 s and reads
  // 01:30. The value 0.4 ms short of an hour rounds to 3600000 ms, which is minute 60 % 60 = 0;
  // the one short of a day rounds to 86400000 ms and wraps to zero.
  const Row rows[] = {
      {"MM right after an hour is minutes", "HHMM", now, "0905"},
      {"MM after an hour across a colon", "HH:MM:", now, "09:05:"},
      {"seconds", "SS", now, "30"},
      {"hour alone", "HH", now, "09"},
      {"minute alone", "NN", now, "05"},
      {"letters in either case", "hh:Mm|nN;sS", now, "09:05|05;30"},
      {"span between two readings", "HH:NN:SS", At(10, 7, 33, 950) - now, "01:02:03"},
      {"leftover milliseconds never carry", "HH:NN:SS", 59.9996 / 86400, "00:01:00"},
      {"zero", "HH:NN:", 0, "00:00:"},
      {"zero seconds", "SS", 0, "00"},
      {"negative span reads by its size", "NN:SS", At(9, 4, 0, 250) - now, "01:30"},
      {"tiny negative span", "NN:SS", -0.4 * ms, "00:00"},
      {"minutes within the hour", "NN:SS", At(10, 7, 33, 250) - now, "02:03"},
      {"a hair short of an hour", "NN:SS", 1.0 / 24 - 0.4 * ms, "00:00"},
      {"whole days dropped", "HH:NN:SS", 1.5, "12:00:00"},
      {"a hair short of a day", "HH:NN:SS", 1 - 0.4 * ms, "00:00:00"},
      {"other characters copied", "残りHH時間", 0.25, "残り06時間"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DateTimeText(row.pattern, row.value), row.expected);
  }
}

TEST(DateTimeTextTest, RejectsUnsupportedElements) {
  // "HH:mm:ZZ" fails only at its third element, which shows that a valid start does not yield a
  // partial text. "NN:MM" fails because a minute element does not make MM mean minutes.
  for (const char* pattern : {"H", "HHH", "MM", "NN:MM", "HH:NN:MM", "YYYY", "HH:mm:ZZ", "AM/PM"}) {
    SCOPED_TRACE(pattern);
    EXPECT_THROW(DateTimeText(pattern, 0.5), std::invalid_argument);
  }
}

TEST(NumberTextTest, WritesConversions) {
  struct Row {
    const char* name;
    const char* pattern;
    // An initializer_list does not own its elements. Initialising the rows array extends their
    // lifetime to its own, so a Row copied out of the test would be left pointing at dead values.
    std::initializer_list<NumberArg> args;
    const char* expected;
  };
  // INT64_MIN has no positive counterpart in int64, so its row fails if the digits are taken from
  // a plainly negated value. The "%5.2D" row fixes the order of blanks, minus and zeros.
  const Row rows[] = {
      {"digit", "%D", {7}, "7"},
      {"zero", "%D", {0}, "0"},
      {"lower-case letter", "%d", {-42}, "-42"},
      {"precision fills zeros", "%.2D%.2D", {9, 5}, "0905"},
      {"precision never cuts", "%.2D", {123}, "123"},
      {"minus before the zeros", "%.3D", {-5}, "-005"},
      {"width fills blanks", "%2D:", {std::int64_t{5}}, " 5:"},
      {"width never cuts", "%2D:", {std::int64_t{123}}, "123:"},
      {"width around precision", "%5.2D", {-5}, "  -05"},
      {"64-bit limit", "%D", {INT64_MIN}, "-9223372036854775808"},
      {"32-bit limit", "%D", {INT32_MIN}, "-2147483648"},
      {"literal percent", "%D%%", {50}, "50%"},
      {"clock mode hint", "時刻モード（%.2D時%.2D分）", {23, 0}, "時刻モード（23時00分）"},
      {"span mode hint", "時間モード（%.2D時間%.2D分）", {99, 59}, "時間モード（99時間59分）"},
      {"alarm at time",
       "設定時刻（%.2D時%.2d分）になりました！",
       {7, 30},
       "設定時刻（07時30分）になりました！"},
      {"alarm after span",
       "設定時間（%.2D時間%.2d分）が経過しました！",
       {0, 5},
       "設定時間（00時間05分）が経過しました！"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(NumberText(row.pattern, row.args), row.expected);
  }
  // Whether an argument came from a 32-bit or a 64-bit integer must not show in the text.
  EXPECT_EQ(NumberText("%2D:", {std::int32_t{25}}), NumberText("%2D:", {std::int64_t{25}}));
}

TEST(NumberTextTest, RejectsMismatchedConversions) {
  struct Row {
    const char* name;
    const char* pattern;
    std::initializer_list<NumberArg> args;
  };
  // "%.2" has its digits but ends before the letter. "%99999D" is refused while its width is being
  // read, at 9999, before anything is padded.
  const Row rows[] = {
      {"too few arguments", "%.2D%.2D", {9}},
      {"no argument", "%D", {}},
      {"too many arguments", "%D", {1, 2}},
      {"argument without conversion", "text", {1}},
      {"other conversion letter", "%x", {1}},
      {"percent at the end", "50%", {}},
      {"precision without digits", "%.D", {1}},
      {"precision without letter", "%.2", {1}},
      {"flag", "%-2D", {1}},
      {"huge width", "%99999D", {1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_THROW(NumberText(row.pattern, row.args), std::invalid_argument);
  }
}

TEST(TextToIntegerTest, ReadsDecimalIntegers) {
  struct Row {
    const char* text;
    std::int32_t expected;
  };
  // A leading zero does not mean octal: "09" is 9 and "0059" is 59. The int32 limits are both
  // still accepted.
  const Row rows[] = {{"00", 0},    {"09", 9},
                      {"23", 23},   {"-7", -7},
                      {"+7", 7},    {"2147483647", INT32_MAX},
                      {"0059", 59}, {"-2147483648", INT32_MIN}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TextToInteger(row.text), row.expected);
  }
}

TEST(TextToIntegerTest, RejectsEverythingElse) {
  // Blanks are not skipped as strtol would do. The 20-digit number is too large even for int64, so
  // it must be stopped while digits are still being read. The last entry is a full-width digit,
  // three UTF-8 bytes of which none is an ASCII digit.
  for (const char* text : {"", "-", "+", " 9", "9 ", "1a", "0x10", "1.0", "--1", "2147483648",
                           "-2147483649", "99999999999999999999", "１"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(TextToInteger(text), std::invalid_argument);
  }
}

TEST(CompareTextTest, ComparesByCodePoint) {
  struct Row {
    const char* name;
    const char* a;
    const char* b;
    std::strong_ordering expected;
  };
  // Times sort in number order only because they are padded: "905" would come after "1015". The
  // U+0080 row fails if bytes are compared as signed char, where 0xC2 is negative.
  const Row rows[] = {
      {"same texts", "0905", "0905", std::strong_ordering::equal},
      {"four-digit times in number order", "0905", "1015", std::strong_ordering::less},
      {"longer text with the same start", "00:00:", "00:00", std::strong_ordering::greater},
      {"empty texts", "", "", std::strong_ordering::equal},
      {"case matters", "Z", "a", std::strong_ordering::less},
      {"U+007F before U+0080", "\x7f", "\xc2\x80", std::strong_ordering::less},
      {"hiragana before katakana", "あ", "ア", std::strong_ordering::less},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CompareText(row.a, row.b), row.expected);
  }
}

TEST(TextPieceTest, TakesCharactersFromAOneBasedPosition) {
  struct Row {
    const char* name;
    const char* text;
    int position, count;
    const char* expected;
  };
  // The countdown has 8 characters, so position 9 skips them all and leaves nothing, while
  // position 7 leaves two however many are asked for. INT_MIN is there because position - 1 would
  // overflow an int. In the last row, characters 3 and 4 are bytes 6 to 11.
  const Row rows[] = {
      {"seconds of a countdown", "01:02:03", 7, 2, "03"},
      {"hours and minutes of a countdown", "01:02:03", 1, 6, "01:02:"},
      {"fewer where the text ends", "01:02:03", 7, 5, "03"},
      {"past the end", "01:02:03", 9, 2, ""},
      {"far past the end", "01:02:03", INT_MAX, 2, ""},
      {"position below one", "01:02:03", 0, 2, "01"},
      {"negative position", "01:02:03", INT_MIN, 2, "01"},
      {"zero count", "01:02:03", 1, 0, ""},
      {"negative count", "01:02:03", 1, -1, ""},
      {"counts characters, not bytes", "時刻モード", 3, 2, "モー"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TextPiece(row.text, row.position, row.count), row.expected);
  }
}

TEST(JoinTextTest, PutsTheSecondAfterTheFirst) {
  // These are the two pieces cut from the countdown above; joined without a separator they restore
  // it.
  EXPECT_EQ(JoinText("01:02:", "03"), "01:02:03");
  EXPECT_EQ(JoinText("", "時"), "時");
}

}  // namespace
}  // namespace kirametoro
