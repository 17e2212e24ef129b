/*
 * Checks the configuration-file reader end to end. Each test writes text to a temporary file and
 * lets ConfFileParser fill a ParamMap bound to four fixture variables. It then checks those
 * variables and the reports gathered by a RecordingSink. The map and the parser report into the
 * same sink, so errors() sees conversion reports and reader reports in the order they were
 * emitted. A table of single lines pins down how a name and a value are split around the first
 * delimiter.
 */
#include "zanto/param/conf_file_parser.h"

#include "zanto/param/param_map.h"

#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include <vector>

namespace zanto {
namespace {

using Strings = std::vector<std::string>;

// A configuration file that exists for the lifetime of the object.
class TempConfFile {
public:
  // The process id in the path keeps separate test processes running at the same time from writing
  // to one file.
  explicit TempConfFile(const std::string &content)
      : path_(::testing::TempDir() + "conf_file_parser_test_" + std::to_string(::getpid()) +
              ".conf") {
    // The temporary ofstream is flushed and closed at the end of this statement, so the file is
    // complete before any parser opens it.
    std::ofstream(path_) << content;
  }
  // The file exists only while this object lives; read() keeps it alive until readFile returns.
  ~TempConfFile() { std::remove(path_.c_str()); }

  const std::string &path() const { return path_; }

private:
  std::string path_;
};

// One input line, and the value team_name_ must hold after that line is read.
struct LineCase {
  std::string line;
  std::string team_name;
};

// Lets gtest show the input line in failure messages instead of a byte dump of the struct.
void PrintTo(const LineCase &c, std::ostream *os) {
  *os << c.line;
}

// One suite for the reader: single lines run over a table of cases.
class ConfFileParserTest : public ::testing::TestWithParam<LineCase> {
protected:
  ConfFileParserTest() {
    // The reporter is installed before the entries are added, so every entry registered below also
    // reports into sink_.
    map_.setReporter(Reporter(sink_));
    // Only team_name gets a short name, and debug is a switch. The initial values are what a line
    // that is skipped or refused leaves behind.
    map_.add()("team_name", "t", &team_name_, "")("port", "", &port_, "")(
        "use_eye", "", &use_eye_, "")("debug", "", BoolSwitch(&debug_), "");
  }

  // Reads `content` as a configuration file; the reader and the map report into `sink_`.
  bool read(const std::string &content, const std::string &prefix = "") {
    TempConfFile file(content);
    return readFile(file.path(), prefix);
  }

  bool readFile(const std::string &path, const std::string &prefix = "") {
    // Either ':' or '=' separates a name from its value; a non-empty prefix restricts the read to
    // lines of that group.
    ConfFileParser parser(path, ":=", prefix);
    parser.setReporter(Reporter(sink_));
    return parser.parse(map_);
  }

  // Every report is an error; the lines as they would be printed.
  Strings errors() const {
    // An EXPECT inside a helper marks the test as failed but still returns the lines, so the
    // caller's comparison runs too.
    for (const Report &report : sink_.reports) {
      EXPECT_EQ(Severity::Error, report.severity) << report.text;
    }
    return sink_.lines();
  }

  zanto_test::RecordingSink sink_;
  ParamMap map_{"Coach options"};
  std::string team_name_ = "VESKAR_base";
  int port_ = 6002;
  bool use_eye_ = true;
  bool debug_ = false;
};

TEST_F(ConfFileParserTest, SkipsCommentsAndBlankLinesAndReportsRefusedValues) {
  EXPECT_TRUE(read("# c\n; c\n// c\n\n  use_eye off\nuse_eye\n"));
  EXPECT_FALSE(use_eye_);
  EXPECT_EQ(Strings{"***ERROR*** ConfFileParser. Parse error at line 6 name=[use_eye] value=[]"},
            errors());
}

TEST_F(ConfFileParserTest, ValueParserReportsBeforeTheLine) {
  EXPECT_TRUE(read("port 6000\nport abc\nteam_name X\n"));
  EXPECT_EQ(6000, port_);
  EXPECT_EQ("X", team_name_);
  const Strings lines = errors();
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ("***ERROR*** Unexpected value string: type int.  [abc]", lines[0]);
  EXPECT_EQ("***ERROR*** ConfFileParser. Parse error at line 2 name=[port] value=[abc]", lines[1]);
}

// None of these lines may produce a report, including an unknown name, a lone delimiter, or a
// short name written as "-t".
TEST_P(ConfFileParserTest, ReadsNameAndValueAroundOneDelimiter) {
  EXPECT_TRUE(read(GetParam().line + "\n"));
  EXPECT_EQ(GetParam().team_name, team_name_);
  EXPECT_TRUE(sink_.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Line, ConfFileParserTest,
    ::testing::Values(LineCase{"team_name A", "A"}, LineCase{"team_name: A", "A"},
                      LineCase{"team_name = A", "A"}, LineCase{"team_name=A", "A"},
                      LineCase{"\tteam_name\tA\tand more", "A"},
                      // Only the first delimiter separates; the rest belongs to the value.
                      LineCase{"team_name := x", "="}, LineCase{"team_name=a:b", "a:b"},
                      LineCase{"team_name \"A B\"", "\"A"}, LineCase{"team_name", ""},
                      LineCase{"  # team_name A", "VESKAR_base"}, LineCase{"-t A", "VESKAR_base"},
                      LineCase{"unknown 5", "VESKAR_base"}, LineCase{"=", "VESKAR_base"},
                      LineCase{"team_name A\r", "A"}));

// A switch named alone is set; the word "off" after it clears it again in the same map.
TEST_F(ConfFileParserTest, SwitchIsSetByItsNameAndClearedByAWord) {
  EXPECT_TRUE(read("debug\n"));
  EXPECT_TRUE(debug_);
  EXPECT_TRUE(read("debug off\n"));
  EXPECT_FALSE(debug_);
  EXPECT_TRUE(sink_.reports.empty());
}

// With prefix "coach" only "coach::" lines apply, and blanks around "::" are allowed. Unprefixed
// lines, another group's lines and the single-colon "coach:port" are ignored, so use_eye_ and
// debug_ keep their values.
TEST_F(ConfFileParserTest, PrefixSelectsTheLinesOfOneGroup) {
  EXPECT_TRUE(read("coach::port 6001\n coach :: team_name : X\nuse_eye off\nother::debug on\n"
                   "coach:port 1\n",
                   "coach"));
  EXPECT_EQ(6001, port_);
  EXPECT_EQ("X", team_name_);
  EXPECT_TRUE(use_eye_);
  EXPECT_FALSE(debug_);
  EXPECT_TRUE(sink_.reports.empty());
}

// A 300-character group word is not taken as the prefix even when it equals the requested one, so
// port_ keeps 6002.
TEST_F(ConfFileParserTest, OverlongPrefixWordIsNotTheGroup) {
  const std::string word(300, 'c');
  EXPECT_TRUE(read(word + "::port 6001\n", word));
  EXPECT_EQ(6002, port_);
}

TEST_F(ConfFileParserTest, MissingFileIsReportedAndNothingChanges) {
  // A file that cannot be opened makes parse return false and leaves every bound variable
  // unchanged.
  EXPECT_FALSE(readFile("/nonexistent/coach.conf"));
  EXPECT_EQ(Strings{"***ERROR*** ConfFileParser. Failed to open config file "
                    "[/nonexistent/coach.conf]"},
            errors());
  EXPECT_EQ(6002, port_);
}

TEST_F(ConfFileParserTest, ReadErrorIsReported) {
  // A directory opens but cannot be read.
  const std::string dir = ::testing::TempDir();
  // A directory opens but its reading fails. parse still returns true and reports that the end was
  // not reached.
  EXPECT_TRUE(readFile(dir));
  EXPECT_EQ(
      Strings{"***ERROR*** ConfFileParser. Parser did not reach the end of file. [" + dir + "]"},
      errors());
}

} // namespace
} // namespace zanto
