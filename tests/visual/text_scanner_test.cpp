/*
 * Tests TextScanner, a cursor over NUL-terminated text that reads numbers, words and literals and
 * reports how far it has moved through position(). Each read either succeeds and moves past what
 * it read, or returns false; the cases check the value read and the text left over. Several tests
 * run each case both at the very end of the text and with more text after it, and expect the same
 * answers.
 */
#include "zanto/visual/internal/text_scanner.h"

#include "visual/visual_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zanto {
namespace {

using visual_test::ExactText;

// One text to read, whether a number is expected, its value, and the text expected to remain.
struct NumberCase {
  const char *text;
  bool read;
  double value;
  /// What is left of the text after the number.
  const char *rest;
};

void PrintTo(const NumberCase &c, std::ostream *os) {
  *os << '"' << c.text << '"';
}

class ReadDoubleTest : public ::testing::TestWithParam<NumberCase> {};

// Each number is read at the very end of the text, where only a character at
// a time may be read, and far from it, where eight are read at once.
TEST_P(ReadDoubleTest, ReadsTheLongestDecimalNumberNearAndFarFromTheEnd) {
  const NumberCase &c = GetParam();
  // The continuation is either empty, so the number ends the text, or long enough to be read eight
  // characters at a time.
  for (const std::string continuation : {"", ")    further text   "}) {
    SCOPED_TRACE('"' + continuation + '"');
    const ExactText text(c.text + continuation);
    TextScanner scanner(text.c_str());
    // The variable starts at a value no case expects, so the test shows whether the read wrote to
    // it.
    double value = -123.0;
    EXPECT_EQ(c.read, scanner.readDoubles(&value, 1));
    if (c.read) {
      // signbit tells -0.0 from 0.0, which EXPECT_EQ treats as equal.
      EXPECT_EQ(std::signbit(c.value), std::signbit(value));
      EXPECT_EQ(c.value, value);
      EXPECT_EQ(c.rest + continuation, scanner.position());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadDoubleTest,
    ::testing::Values(
        NumberCase{"  -48.38 x", true, -48.38, " x"}, NumberCase{"\t+7.5", true, 7.5, ""},
        NumberCase{"-.5 ", true, -0.5, " "}, NumberCase{"-9.25564e-05 0", true, -9.25564e-05, " 0"},
        NumberCase{"1e", true, 1.0, "e"}, NumberCase{"2.5.1", true, 2.5, ".1"},
        NumberCase{"3-4", true, 3.0, "-4"}, NumberCase{"1e999", false, 0, ""},
        NumberCase{"-1e999", false, 0, ""}, NumberCase{"1e-999 ", true, 0.0, " "},
        NumberCase{"", false, 0, ""}, NumberCase{"   ", false, 0, ""},
        NumberCase{"-", false, 0, ""}, NumberCase{".", false, 0, ""},
        NumberCase{"+-1", false, 0, ""}, NumberCase{"inf", false, 0, ""},
        NumberCase{"nan", false, 0, ""}, NumberCase{"x1", false, 0, ""},
        // The shapes around the limits of the reading eight at a time.
        NumberCase{"-0", true, -0.0, ""}, NumberCase{"0.", true, 0.0, ""},
        NumberCase{"7.", true, 7.0, ""}, NumberCase{"1234567.", true, 1234567.0, ""},
        NumberCase{"1234567.5", true, 1234567.5, ""}, NumberCase{"12345678", true, 12345678.0, ""},
        NumberCase{"0.12345678", true, 0.12345678, ""},
        NumberCase{"0.123456789", true, 0.123456789, ""},
        NumberCase{"-1234567.12345678", true, -1234567.12345678, ""},
        NumberCase{"00000000000000012.5", true, 12.5, ""}, NumberCase{"1.5e3", true, 1500.0, ""},
        NumberCase{"1.5E", true, 1.5, "E"}, NumberCase{"12 0", true, 12.0, " 0"}));

// Numbers may be separated by spaces or tabs. After the last one the scanner stops just before the
// ')'.
TEST(TextScannerTest, ReadsRunsOfNumbersApartByAnyWhiteSpace) {
  const ExactText text("((b) -1.96499 10.2839\t-0.544867  0.000933282) 16 0)");
  TextScanner scanner(text.c_str());
  ASSERT_TRUE(scanner.skipLiteral(ShortWord("((b)")));
  double values[4] = {};
  ASSERT_TRUE(scanner.readDoubles(values, 4));
  EXPECT_EQ(-1.96499, values[0]);
  EXPECT_EQ(10.2839, values[1]);
  EXPECT_EQ(-0.544867, values[2]);
  EXPECT_EQ(0.000933282, values[3]);
  EXPECT_STREQ(") 16 0)", scanner.position());
  // The next character is ')', not a number, so asking for two more values fails.
  EXPECT_FALSE(scanner.readDoubles(values, 2)) << "a parenthesis ends the run";
}

// readInt accepts the full 32-bit int range, from 2147483647 down to -2147483648, and refuses one
// step beyond it. Leading zeros are allowed even in a long text such as "-000000000005".
TEST(TextScannerTest, ReadIntRefusesWhatDoesNotFitOrIsNoNumber) {
  int value = 0;
  const ExactText fits(" -12 goalie");
  TextScanner scanner(fits.c_str());
  ASSERT_TRUE(scanner.readInt(value));
  EXPECT_EQ(-12, value);
  EXPECT_STREQ(" goalie", scanner.position());

  // Short ones are read digit by digit, longer ones by the library.
  const NumberCase read[] = {{"+7)", true, 7, ")"},
                             {"123456789 ", true, 123456789, " "},
                             {"2147483647", true, 2147483647, ""},
                             {"-2147483648", true, -2147483648.0, ""},
                             {"-000000000005", true, -5, ""}};
  for (const NumberCase &c : read) {
    const ExactText text(c.text);
    TextScanner reader(text.c_str());
    EXPECT_TRUE(reader.readInt(value)) << c.text;
    EXPECT_EQ(c.value, value) << c.text;
    EXPECT_STREQ(c.rest, reader.position()) << c.text;
  }

  for (const char *bad : {"99999999999", "2147483648", "one", "-", "", "+-3"}) {
    const ExactText text(bad);
    TextScanner refused(text.c_str());
    EXPECT_FALSE(refused.readInt(value)) << bad;
  }
}

// readWord takes at most the given number of non-space characters and does not skip spaces first.
// "\"Team\"" has six, so a limit of 5 gives "\"Team" and leaves "\"" for the next call.
TEST(TextScannerTest, ReadWordStopsAtASpaceOrTheLongestLength) {
  std::string_view word;
  const ExactText text("\"Team\" 1");
  TextScanner scanner(text.c_str());
  ASSERT_TRUE(scanner.readWord(word, 5));
  EXPECT_EQ("\"Team", word);
  ASSERT_TRUE(scanner.readWord(word, 5));
  EXPECT_EQ("\"", word);
  EXPECT_FALSE(scanner.readWord(word, 5)) << "a space starts no word";

  const ExactText end("");
  TextScanner at_end(end.c_str());
  EXPECT_FALSE(at_end.readWord(word, 5));
}

// movePast stops just after the first ')' and skipRunOf consumes the rest of the run. A failed
// moveTo leaves the scanner at the end of the text, where only the empty literal still matches.
TEST(TextScannerTest, MovementStopsAtTheEndOfTheText) {
  const ExactText text("a)) b");
  TextScanner scanner(text.c_str());
  ASSERT_TRUE(scanner.movePast(')'));
  scanner.skipRunOf(')');
  EXPECT_STREQ(" b", scanner.position());
  EXPECT_FALSE(scanner.moveTo('('));
  EXPECT_TRUE(scanner.atEnd());
  EXPECT_FALSE(scanner.movePast(')'));
  EXPECT_TRUE(scanner.atEnd());
  EXPECT_FALSE(scanner.skipLiteral("x"));
  EXPECT_TRUE(scanner.skipLiteral(""));
}

// A short word is compared eight characters at once where the text holds
// them, and one by one near its end: the answers agree.
TEST(TextScannerTest, ShortWordsAreFoundNearAndFarFromTheEnd) {
  // continuesWith never moves, and a failed skipLiteral leaves the position where it was. Text
  // that is shorter, has a different case, or differs by one character must not match.
  const ShortWord ball("((b)");
  for (const std::string continuation : {"", " 0 0 0 0) ((p \"A\" 1)"}) {
    SCOPED_TRACE('"' + continuation + '"');
    for (const char *start : {"((b", "((b(", "((B)", "(b)", ""}) {
      const ExactText text(start + continuation);
      TextScanner scanner(text.c_str());
      EXPECT_FALSE(scanner.continuesWith(ball)) << start;
      EXPECT_FALSE(scanner.skipLiteral(ball)) << start;
      EXPECT_EQ(text.c_str(), scanner.position());
    }
    const ExactText text("((b)" + continuation);
    TextScanner scanner(text.c_str());
    EXPECT_TRUE(scanner.continuesWith(ball));
    ASSERT_TRUE(scanner.skipLiteral(ball));
    EXPECT_EQ(continuation, scanner.position());
  }
  // A ShortWord holds at most eight characters; nine give an empty word of length 0.
  EXPECT_EQ(0u, ShortWord("((player)").length()) << "nine characters are no short word";
}

// readDecimalPrefix reads the longest number at the start of the text and stops at the first
// character that cannot continue it, giving 0 when no digit starts the text. "-30t k" gives -30
// and leaves "t k", and after skipping the token and the space "k" gives 0.
TEST(TextScannerTest, DecimalPrefixIsZeroWithoutADigit) {
  const ExactText text("-30t k");
  TextScanner scanner(text.c_str());
  EXPECT_EQ(-30.0, scanner.readDecimalPrefix());
  EXPECT_STREQ("t k", scanner.position());
  scanner.skipToken();
  scanner.skipSpaces();
  EXPECT_EQ(0.0, scanner.readDecimalPrefix());
  EXPECT_STREQ("k", scanner.position());

  const ExactText infinite("1e999 k");
  TextScanner beyond(infinite.c_str());
  EXPECT_EQ(0.0, beyond.readDecimalPrefix()) << "an infinity counts as no number";
}

} // namespace
} // namespace zanto
