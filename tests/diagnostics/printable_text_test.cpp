/*
 * Checks that PrintableText, written to a stream, shows text on one line. Printable bytes appear
 * as they are. The control, high and zero bytes in the cases become four-character \xNN escapes.
 * Text longer than MAX_LENGTH is cut and marked with its full size. A table of cases runs through
 * one parameterized test, and a separate test covers the constructor taking a zero-terminated
 * pointer.
 */
#include "zanto/diagnostics/printable_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace zanto {
namespace {

// Streams the text through operator<< into a string, so each case compares exactly the characters
// a log line would carry.
std::string written(const PrintableText &text) {
  std::ostringstream os;
  os << text;
  return os.str();
}

struct EchoCase {
  const char *name;
  std::string text;
  std::string shown;
};

// Googletest prints a parameter through this; printing only the name keeps the raw bytes under
// test out of the test output.
void PrintTo(const EchoCase &c, std::ostream *os) {
  *os << c.name;
}

class PrintableTextTest : public ::testing::TestWithParam<EchoCase> {};

TEST_P(PrintableTextTest, ShowsEveryByteOnOneHarmlessLine) {
  const EchoCase &c = GetParam();
  EXPECT_EQ(c.shown, written(PrintableText(c.text)));
}

// Exactly MAX_LENGTH bytes, the longest text that is still shown whole.
const std::string LONGEST(PrintableText::MAX_LENGTH, 'w');

// In longer_cut_and_marked the input is MAX_LENGTH + 4 bytes, and the mark gives that total, 304,
// so MAX_LENGTH is 300 and only the first 300 bytes are kept. In forged_line the newline and
// carriage return become \x0a and \x0d, so the forged text cannot start a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintableTextTest,
    ::testing::Values(EchoCase{"server_text", "(error cannot_say_freeform_while_playon)",
                               "(error cannot_say_freeform_while_playon)"},
                      EchoCase{"terminal_control", "(error \x1b[2J\x07)", "(error \\x1b[2J\\x07)"},
                      EchoCase{"forged_line", "x)\nTeamA coach: finished.\r",
                               "x)\\x0aTeamA coach: finished.\\x0d"},
                      EchoCase{"high_bytes", "\x9b\xff\x7f", "\\x9b\\xff\\x7f"},
                      EchoCase{"zero_byte_inside", std::string("a\0b", 3), "a\\x00b"},
                      EchoCase{"longest_shown_whole", LONGEST, LONGEST},
                      EchoCase{"longer_cut_and_marked", LONGEST + "tail",
                               LONGEST + "...[304 bytes]"},
                      EchoCase{"empty", "", ""}),
    [](const ::testing::TestParamInfo<EchoCase> &param_info) {
      // The case name becomes the test name, so every name must be a valid identifier and unique.
      return std::string(param_info.param.name);
    });

TEST(PrintableTextTest, ZeroTerminatedTextEndsAtItsZero) {
  EXPECT_EQ("(think)", written(PrintableText("(think)")));
  // A null pointer gives empty output, not a failure.
  EXPECT_EQ("", written(PrintableText(static_cast<const char *>(nullptr))));
}

} // namespace
} // namespace zanto
