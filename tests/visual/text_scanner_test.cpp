#include "zanto/visual/internal/text_scanner.h"

#include "visual/visual_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace zanto {
namespace {

using visual_test::ExactText;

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

TEST_P(ReadDoubleTest, ReadsTheLongestDecimalNumber) {
  const NumberCase &c = GetParam();
  const ExactText text(c.text);
  TextScanner scanner(text.c_str());
  double value = -123.0;
  EXPECT_EQ(c.read, scanner.readDouble(value));
  if (c.read) {
    EXPECT_EQ(c.value, value);
    EXPECT_STREQ(c.rest, scanner.position());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadDoubleTest,
    ::testing::Values(NumberCase{"  -48.38 x", true, -48.38, " x"},
                      NumberCase{"\t+7.5)", true, 7.5, ")"}, NumberCase{"-.5 ", true, -0.5, " "},
                      NumberCase{"-9.25564e-05 0", true, -9.25564e-05, " 0"},
                      NumberCase{"1e", true, 1.0, "e"}, NumberCase{"2.5.1", true, 2.5, ".1"},
                      NumberCase{"3-4", true, 3.0, "-4"}, NumberCase{"1e999", false, 0, ""},
                      NumberCase{"-1e999)", false, 0, ""}, NumberCase{"1e-999 ", true, 0.0, " "},
                      NumberCase{"", false, 0, ""}, NumberCase{"   ", false, 0, ""},
                      NumberCase{"-", false, 0, ""}, NumberCase{".", false, 0, ""},
                      NumberCase{"+-1", false, 0, ""}, NumberCase{"inf", false, 0, ""},
                      NumberCase{"nan", false, 0, ""}, NumberCase{"x1", false, 0, ""}));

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
