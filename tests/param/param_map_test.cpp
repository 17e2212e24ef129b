/*
 * Tests the parameter entries and ParamMap that the configuration reader fills. ParamEntityTest
 * runs a table of texts through each kind of entry. For each text it checks the return value, the
 * single report matched against a regular expression, and the variable printed afterwards.
 * ParamMapAddTest covers what registration refuses and how it reports it. ParamMapHelpTest pins
 * the help layout and where descriptions are wrapped. Reports go to a RecordingSink, whose lines()
 * renders each report as it would be printed.
 */
#include "zanto/param/param_map.h"

#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

namespace zanto {
namespace {

using Strings = std::vector<std::string>;

// Selects which entry makeEntity builds; Switch means a ParamSwitch, the others ParamGeneric of
// the matching type.
enum class Kind { Int, Double, Bool, Switch, String };

struct ValueCase {
  Kind kind;
  std::string input;
  bool accepted;
  std::string printed; // the variable afterwards, through printValue
  std::string error;   // a regular expression for the one report; empty: nothing reported
};

// Prints the kind's number and the input in brackets, so empty or blank-padded inputs stay visible
// in test names.
void PrintTo(const ValueCase &c, std::ostream *os) {
  *os << static_cast<int>(c.kind) << " [" << c.input << "]";
}

// One suite for the entries: each kind of value over a table of texts.
class ParamEntityTest : public ::testing::TestWithParam<ValueCase> {
protected:
  // An entry not held by a map gets its reporter set directly; otherwise its reports would not
  // reach sink_.
  ParamPtr make(Kind kind) {
    ParamPtr param = makeEntity(kind);
    param->setReporter(Reporter(sink_));
    return param;
  }

  // Each kind binds its own fixture member; a null pointer is returned only for a value outside
  // the enum.
  ParamPtr makeEntity(Kind kind) {
    switch (kind) {
    case Kind::Int:
      return ParamPtr(new ParamGeneric<int>("i", "", &int_value_, ""));
    case Kind::Double:
      return ParamPtr(new ParamGeneric<double>("d", "", &double_value_, ""));
    case Kind::Bool:
      return ParamPtr(new ParamGeneric<bool>("b", "", &bool_value_, ""));
    case Kind::Switch:
      return ParamPtr(new ParamSwitch("s", "", &switch_value_, ""));
    case Kind::String:
      return ParamPtr(new ParamGeneric<std::string>("t", "", &string_value_, ""));
    }
    return ParamPtr();
  }

  // These starting values are what the printed column expects after a refusal: 7, 7.5, false, off
  // and init.
  int int_value_ = 7;
  double double_value_ = 7.5;
  bool bool_value_ = false;
  bool switch_value_ = false;
  std::string string_value_ = "init";
  zanto_test::RecordingSink sink_;
};

TEST_P(ParamEntityTest, ParsesOrRefusesAndReports) {
  const ValueCase &c = GetParam();
  ParamPtr param = make(c.kind);
  const bool accepted = param->parseValue(c.input);
  if (c.error.empty()) {
    EXPECT_TRUE(sink_.reports.empty());
  } else {
    // ASSERT so that indexing the first report below stays in range.
    ASSERT_EQ(1u, sink_.reports.size());
    EXPECT_EQ(Severity::Error, sink_.reports[0].severity);
    // regex_match must cover the whole line, and each pattern ends with the input in brackets, so
    // nothing may follow it.
    EXPECT_TRUE(std::regex_match(sink_.lines()[0], std::regex(c.error))) << sink_.lines()[0];
  }
  EXPECT_EQ(c.accepted, accepted);
  std::ostringstream printed;
  // Printing the variable after the attempt shows whether a refused text left it untouched.
  param->printValue(printed);
  EXPECT_EQ(c.printed, printed.str());
}

// The type's name, never the conversion library's own words.
const char *const CONVERSION_ERROR = "^\\*\\*\\*ERROR\\*\\*\\* Unexpected value string: type "
                                     "(int|double)\\.  \\[";
// Unlike CONVERSION_ERROR, which is anchored at the error marker, this line carries a source
// prefix of "param_generic:" and a line number.
const char *const NOT_FINITE =
    "param_generic:[0-9]+ \\*\\*\\*ERROR\\*\\*\\* not a finite number\\. \\[";

// Integers refuse signs with padding, trailing text, fractions, empty text and values beyond int.
// Doubles refuse a comma and overflow ("1e999"), while nan and infinity are read and then refused
// as not finite. 0.1234567 prints as 0.123457, the stream's default six significant digits. Bool
// takes lower-case words only and refuses empty text without a report. A switch takes empty text
// as on. Strings keep quotes and blanks verbatim.
INSTANTIATE_TEST_SUITE_P(
    Value, ParamEntityTest,
    ::testing::Values(
        ValueCase{Kind::Int, "+5", true, "5", ""}, ValueCase{Kind::Int, "-12", true, "-12", ""},
        ValueCase{Kind::Int, " 5", false, "7", std::string(CONVERSION_ERROR) + " 5\\]"},
        ValueCase{Kind::Int, "5 ", false, "7", std::string(CONVERSION_ERROR) + "5 \\]"},
        ValueCase{Kind::Int, "5x", false, "7", std::string(CONVERSION_ERROR) + "5x\\]"},
        ValueCase{Kind::Int, "5.0", false, "7", std::string(CONVERSION_ERROR) + "5\\.0\\]"},
        ValueCase{Kind::Int, "", false, "7", std::string(CONVERSION_ERROR) + "\\]"},
        ValueCase{Kind::Int, "99999999999", false, "7",
                  std::string(CONVERSION_ERROR) + "99999999999\\]"},
        ValueCase{Kind::Double, "1e3", true, "1000", ""},
        ValueCase{Kind::Double, "-0.5", true, "-0.5", ""},
        ValueCase{Kind::Double, "0.1234567", true, "0.123457", ""},
        ValueCase{Kind::Double, "", false, "7.5", std::string(CONVERSION_ERROR) + "\\]"},
        ValueCase{Kind::Double, "1,5", false, "7.5", std::string(CONVERSION_ERROR) + "1,5\\]"},
        ValueCase{Kind::Double, "1e999", false, "7.5", std::string(CONVERSION_ERROR) + "1e999\\]"},
        ValueCase{Kind::Double, "nan", false, "7.5", std::string(NOT_FINITE) + "nan\\]"},
        ValueCase{Kind::Double, "-infinity", false, "7.5",
                  std::string(NOT_FINITE) + "-infinity\\]"},
        ValueCase{Kind::Bool, "on", true, "true", ""},
        ValueCase{Kind::Bool, "yes", true, "true", ""},
        ValueCase{Kind::Bool, "1", true, "true", ""}, ValueCase{Kind::Bool, "", false, "false", ""},
        ValueCase{Kind::Bool, "TRUE", false, "false",
                  "param_generic:[0-9]+ \\*\\*\\*ERROR\\*\\*\\* Unexpected value string: type "
                  "bool\\. \\[TRUE\\]"},
        ValueCase{Kind::Switch, "", true, "on", ""},
        ValueCase{Kind::Switch, "true", true, "on", ""},
        ValueCase{Kind::Switch, "maybe", false, "off",
                  "param_switch:[0-9]+ \\*\\*\\*ERROR\\*\\*\\* Unexpected value string: type "
                  "switch\\. \\[maybe\\]"},
        ValueCase{Kind::String, "\"quoted\"", true, "\"quoted\"", ""},
        ValueCase{Kind::String, " a b ", true, " a b ", ""},
        ValueCase{Kind::String, "", true, "", ""}));

TEST_F(ParamEntityTest, EveryFalseWordClearsBoolAndSwitch) {
  // Each variable starts true so that clearing is visible, and both the bool entry and the switch
  // must accept every one of the four words.
  for (const char *word : {"false", "off", "0", "no"}) {
    bool flag = true;
    bool switch_flag = true;
    EXPECT_TRUE(ParamGeneric<bool>("b", "", &flag, "").parseValue(word)) << word;
    EXPECT_TRUE(ParamSwitch("s", "", &switch_flag, "").parseValue(word)) << word;
    EXPECT_FALSE(flag) << word;
    EXPECT_FALSE(switch_flag) << word;
  }
}

TEST_F(ParamEntityTest, BoolLeavesTheStreamInAlphabeticFormat) {
  bool flag = true;
  std::ostringstream os;
  // printValue returns the stream for chaining and leaves boolalpha set, so the plain false
  // written after it prints "false".
  ParamGeneric<bool>("b", "", &flag, "").printValue(os) << ' ' << false;
  EXPECT_EQ("true false", os.str());
}

TEST_F(ParamEntityTest, OnlyStringsAreStringsAndOnlySwitchesAreSwitches) {
  int i = 0;
  double d = 0;
  bool b = false;
  std::string s;
  ParamMap map;
  // "w" binds the same bool as "b", so two entries may share one variable; parameters() keeps
  // registration order.
  map.add()("i", "", &i, "")("d", "", &d, "")("b", "", &b, "")("s", "", &s, "")("w", "",
                                                                                BoolSwitch(&b), "");
  ASSERT_EQ(5u, map.parameters().size());
  const char *names[] = {"i", "d", "b", "s", "w"};
  const bool strings[] = {false, false, false, true, false};
  const bool switches[] = {false, false, false, false, true};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(names[k], map.parameters()[k]->longName());
    EXPECT_EQ(strings[k], map.parameters()[k]->isString()) << names[k];
    EXPECT_EQ(switches[k], map.parameters()[k]->isSwitch()) << names[k];
  }
}

class ParamMapAddTest : public ::testing::Test {
protected:
  ParamMapAddTest() { map_.setReporter(Reporter(sink_)); }

  // Registers and returns what the map reported, one line each.
  Strings addReport(const std::string &long_name, const std::string &short_name,
                    std::string *value) {
    // Cleared so that each call returns only the reports of its own registration.
    sink_.reports.clear();
    map_.add()(long_name, short_name, value, "");
    for (const Report &report : sink_.reports) {
      EXPECT_EQ(Severity::Error, report.severity) << report.text;
    }
    return sink_.lines();
  }

  zanto_test::RecordingSink sink_;
  ParamMap map_{"Test options"};
  std::string first_;
  std::string second_;
};

TEST_F(ParamMapAddTest, RefusesASecondEntryUnderTheSameShortName) {
  // The refusal names both names of the rejected entry; only the first registration is stored and
  // findable.
  EXPECT_EQ(Strings{}, addReport("team_name", "t", &first_));
  EXPECT_EQ(Strings{" ***ERROR***  the option name [tempo] or [t] has already been registered."},
            addReport("tempo", "t", &second_));
  ASSERT_EQ(1u, map_.parameters().size());
  EXPECT_EQ("team_name", map_.findByShortName("t")->longName());
  EXPECT_FALSE(map_.findByLongName("tempo"));
}

TEST_F(ParamMapAddTest, RefusesASecondEntryUnderTheSameLongName) {
  addReport("team_name", "t", &first_);
  // The empty brackets show the rejected entry's empty short name.
  EXPECT_EQ(Strings{" ***ERROR***  the option name [team_name] or [] has already been "
                    "registered."},
            addReport("team_name", "", &second_));
  ASSERT_EQ(1u, map_.parameters().size());
  // The earlier entry still owns the name.
  map_.findByLongName("team_name")->parseValue("x");
  EXPECT_EQ("x", first_);
  EXPECT_EQ("", second_);
}

TEST_F(ParamMapAddTest, AcceptsSeveralEntriesWithoutShortName) {
  EXPECT_EQ(Strings{}, addReport("a", "", &first_));
  EXPECT_EQ(Strings{}, addReport("b", "", &second_));
  EXPECT_EQ(2u, map_.parameters().size());
  // An empty short name is no key: entries may share it, and looking it up finds nothing.
  EXPECT_FALSE(map_.findByShortName(""));
}

TEST_F(ParamMapAddTest, RefusesAnEqualsSignInEitherName) {
  EXPECT_EQ(Strings{" ***ERROR***  the option name [a=b] or [] contains an illegal character '='."},
            addReport("a=b", "", &first_));
  // '=' is refused in the short name as well, and no refusal registers anything.
  EXPECT_EQ(Strings{" ***ERROR***  the option name [x] or [x=] contains an illegal character '='."},
            addReport("x", "x=", &first_));
  EXPECT_TRUE(map_.parameters().empty());
  EXPECT_FALSE(map_.findByLongName("x"));
}

TEST_F(ParamMapAddTest, RefusesNullEntriesEmptyNamesAndNullVariables) {
  // The four refusals take two paths: ParamMap::add reports a null pointer or an empty long name
  // itself, while add()() reports a null variable per option name.
  map_.add(ParamPtr());
  map_.add(ParamPtr(new ParamGeneric<std::string>("", "e", &first_, "")));
  map_.add()("port", "p", static_cast<int *>(nullptr), "");
  map_.add()("debug", "", static_cast<bool *>(nullptr), "");
  ASSERT_EQ(4u, sink_.reports.size());
  EXPECT_EQ("param_map", sink_.reports[0].source);
  EXPECT_EQ(" ***ERROR*** ParamMap::add(). detected null ParamPtr.", sink_.reports[0].text);
  EXPECT_EQ("param_map", sink_.reports[1].source);
  EXPECT_EQ(" ***ERROR*** ParamMap::add(). Empty parameter name! parameter was not registered.",
            sink_.reports[1].text);
  // Two different statements: two different lines of the same source.
  EXPECT_GT(sink_.reports[0].line, 0);
  // Each report carries its source line, so two different checks yield two different, positive
  // line numbers.
  EXPECT_NE(sink_.reports[0].line, sink_.reports[1].line);
  const Strings lines = sink_.lines();
  // Only the lines of the last two reports are compared; the first two were checked field by field
  // above.
  EXPECT_EQ((Strings{"***ERROR*** detected null pointer for the option port",
                     "***ERROR*** detected null pointer for the option debug"}),
            Strings(lines.begin() + 2, lines.end()));
  for (const Report &report : sink_.reports) {
    EXPECT_EQ(Severity::Error, report.severity) << report.text;
  }
  EXPECT_TRUE(map_.parameters().empty());
  EXPECT_FALSE(map_.findByShortName("e"));
  EXPECT_FALSE(map_.findByShortName("p"));
}

TEST_F(ParamMapAddTest, EntriesReportWhereTheMapReports) {
  int before = 1;
  int after = 2;
  ParamMap map;
  map.add()("before", "", &before, "");
  map.setReporter(Reporter(sink_));
  map.add()("after", "", &after, "");
  // The entry registered before setReporter also reports into sink_, so setting the map's reporter
  // reaches entries it already holds.
  EXPECT_FALSE(map.findByLongName("before")->parseValue("x"));
  EXPECT_FALSE(map.findByLongName("after")->parseValue("y"));
  ASSERT_EQ(2u, sink_.reports.size());
  // The refused text follows two blanks in brackets, as in the int conversion message.
  EXPECT_NE(std::string::npos, sink_.reports[0].text.find("  [x]"));
  EXPECT_NE(std::string::npos, sink_.reports[1].text.find("  [y]"));
}

struct WrapCase {
  std::string description;
  std::string expected; // what follows the option's own text
};

void PrintTo(const WrapCase &c, std::ostream *os) {
  *os << '[' << c.description << ']';
}

// One suite for the help text: the wrapping of descriptions runs over a table of cases.
class ParamMapHelpTest : public ::testing::TestWithParam<WrapCase> {};

// Records whether the help printer flushed its stream.
class FlushCountingBuffer : public std::stringbuf {
public:
  // Incremented by every sync, which is what a flush of the owning stream calls.
  int flushes = 0;

protected:
  int sync() override {
    ++flushes;
    // Delegates so the stored text behaves as in a plain stringbuf.
    return std::stringbuf::sync();
  }
};

TEST_F(ParamMapHelpTest, UnnamedEmptyMapWritesNothingButFlushes) {
  FlushCountingBuffer buffer;
  std::ostream os(&buffer);
  // A default-constructed map has no name, so no heading is written, but printHelp still flushes
  // exactly once.
  ParamMap().printHelp(os, true);
  EXPECT_EQ("", buffer.str());
  EXPECT_EQ(1, buffer.flushes);
}

TEST_F(ParamMapHelpTest, ListsEntriesInRegistrationOrderWithDefaults) {
  std::string name = "VESKAR_base";
  double version = 9.4;
  int compression = -1;
  bool use_eye = true;
  bool debug = false;
  ParamMap map("Coach options");
  map.add()("team_name", "t", &name, "")("version", "v", &version, "")(
      "compression", "", &compression, "")("use_eye", "", &use_eye, "")("debug", "",
                                                                        BoolSwitch(&debug), "");

  std::ostringstream with_default;
  map.printHelp(with_default, true);
  // Each entry is indented four blanks and shows "--long", then "[ -short ]" only when a short
  // name exists, then "<Value>" for everything except a switch. Defaults print as the variable
  // does: 9.4 as "9.4", a bool as "true", a switch as "off".
  EXPECT_EQ("Coach options:\n"
            "    --team_name [ -t ] <Value> : (DefaultValue=\"VESKAR_base\")\n"
            "    --version [ -v ] <Value> : (DefaultValue=\"9.4\")\n"
            "    --compression <Value> : (DefaultValue=\"-1\")\n"
            "    --use_eye <Value> : (DefaultValue=\"true\")\n"
            "    --debug : (DefaultValue=\"off\")\n",
            with_default.str());

  std::ostringstream without_default;
  map.printHelp(without_default, false);
  EXPECT_EQ("Coach options:\n"
            "    --team_name [ -t ] <Value>\n"
            "    --version [ -v ] <Value>\n"
            "    --compression <Value>\n"
            "    --use_eye <Value>\n"
            "    --debug\n",
            without_default.str());
}

TEST_P(ParamMapHelpTest, BreaksOnlyAtTheFirstBlankBeyondTheWidth) {
  bool flag = false;
  ParamMap map;
  // A non-empty description goes on its own lines, indented eight blanks below the option.
  map.add()("help", "", BoolSwitch(&flag), GetParam().description.c_str());
  std::ostringstream os;
  map.printHelp(os, false);
  EXPECT_EQ("    --help" + GetParam().expected + "\n", os.str());
}

// Lengths chosen around the wrap width, so that blanks fall at positions 66, 67 and beyond.
const std::string A67(67, 'a');
const std::string B66(66, 'b');
const std::string C70(70, 'c');

INSTANTIATE_TEST_SUITE_P(
    Wrap, ParamMapHelpTest,
    ::testing::Values(WrapCase{"print help message.", "\n        print help message."},
                      WrapCase{C70, "\n        " + C70},
                      // A blank at position 67 ends the first line; at 66 it does not.
                      WrapCase{A67 + " tail", "\n        " + A67 + "\n        tail"},
                      WrapCase{B66 + " tail", "\n        " + B66 + " tail"},
                      WrapCase{"x " + B66 + " y " + A67 + " z",
                               "\n        x " + B66 + "\n        y " + A67 + "\n        z"}));

} // namespace
} // namespace zanto
