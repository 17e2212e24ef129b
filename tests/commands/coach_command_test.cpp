/*
 * Checks each coach command's kind number, name and written text, and the error reports some of
 * them send through a Reporter into a RecordingSink. textOf renders a command through toStr.
 * takeErrors drains the sink and requires every report to be an error, so a test can check the
 * errors of one step before taking the next. The type-id checks read the type count from the
 * PlayerParam::instance singleton. The tests assume it holds 7; the one test that raises it sets
 * it back to 7.
 */
#include "zanto/commands/coach_bye_command.h"
#include "zanto/commands/coach_change_player_type_command.h"
#include "zanto/commands/coach_change_player_types_command.h"
#include "zanto/commands/coach_check_ball_command.h"
#include "zanto/commands/coach_compression_command.h"
#include "zanto/commands/coach_done_command.h"
#include "zanto/commands/coach_eye_command.h"
#include "zanto/commands/coach_init_command.h"
#include "zanto/commands/coach_look_command.h"
#include "zanto/commands/coach_say_command.h"
#include "zanto/commands/coach_team_graphic_command.h"
#include "zanto/commands/coach_team_names_command.h"
#include "zanto/rules/player_param.h"

#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zanto {
namespace {

// Rendering writes into a fresh stream, so an empty result means toStr wrote nothing.
std::string textOf(const CoachCommand &command) {
  std::ostringstream os;
  command.toStr(os);
  return os.str();
}

// The reports recorded since the last call, each an error, as they would be
// printed, each followed by a line end.
std::string takeErrors(zanto_test::RecordingSink &sink) {
  std::string text;
  for (const Report &report : sink.reports) {
    EXPECT_EQ(Severity::Error, report.severity) << report.text;
    text += formatReport(report) + "\n";
  }
  // Clearing makes the next call see only reports made after this one.
  sink.reports.clear();
  return text;
}

std::size_t countOf(const std::string &text, const std::string &part) {
  std::size_t count = 0;
  // The search resumes after the end of each match, so matches never overlap: "aaaa" holds "aa"
  // twice.
  for (std::size_t pos = text.find(part); pos != std::string::npos;
       pos = text.find(part, pos + part.size())) {
    ++count;
  }
  return count;
}

struct CommandCase {
  std::shared_ptr<CoachCommand> command;
  int kind;
  const char *name;
  const char *text;
};

// Kinds are expected as 0 to 11 in table order. All commands given the reporter share one sink,
// and it must stay empty, so valid commands report nothing.
TEST(CoachCommandTest, EveryCommandHasItsKindNameAndText) {
  const std::string message = "(freeform \"hello\")";
  const std::vector<std::string> tile = {"ab", "cd"};
  zanto_test::RecordingSink sink;
  const Reporter reporter(sink);
  // This command gets its reporter through setReporter after construction, unlike those that take
  // it in the constructor.
  const auto change_type = std::make_shared<CoachChangePlayerTypeCommand>(3, 2);
  change_type->setReporter(reporter);
  const std::vector<CommandCase> cases = {
      {std::make_shared<CoachInitCommand>("VESKAR_base", 9.4, ""), 0, "init",
       "(init VESKAR_base (version 9.4))"},
      {std::make_shared<CoachByeCommand>(), 1, "bye", "(bye)"},
      {std::make_shared<CoachCheckBallCommand>(), 2, "check_ball", "(check_ball)"},
      {std::make_shared<CoachLookCommand>(), 3, "look", "(look)"},
      {std::make_shared<CoachTeamNamesCommand>(), 4, "team_names", "(team_names)"},
      {std::make_shared<CoachEyeCommand>(true), 5, "eye", "(eye on)"},
      {change_type, 6, "change_player_type", "(change_player_type 3 2)"},
      {std::make_shared<CoachChangePlayerTypesCommand>(3, 2, reporter), 7, "change_player_types",
       "(change_player_types (3 2))"},
      {std::make_shared<CoachSayCommand>(message), 8, "say", "(say (freeform \"hello\"))"},
      {std::make_shared<CoachTeamGraphicCommand>(3, 7, tile, reporter), 9, "team_graphic",
       "(team_graphic (3 7 \"ab\" \"cd\"))"},
      {std::make_shared<CoachCompressionCommand>(9), 10, "compression", "(compression 9)"},
      {std::make_shared<CoachDoneCommand>(), 11, "done", "(done)"},
  };
  for (const CommandCase &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.kind, static_cast<int>(c.command->kind()));
    EXPECT_EQ(c.name, c.command->commandName());
    EXPECT_EQ(c.text, textOf(*c.command));
  }
  EXPECT_EQ("", takeErrors(sink));
}

TEST(CoachCommandTest, EyeOffText) {
  EXPECT_EQ("(eye off)", textOf(CoachEyeCommand(false)));
}

// The text is built as a temporary that is gone before textOf runs, so the command must hold its
// own copy.
TEST(CoachCommandTest, SayKeepsItsTextWhenBuiltFromATemporary) {
  const CoachSayCommand command(std::string("(freeform \"") + "abc" + "\")");
  EXPECT_EQ("(say (freeform \"abc\"))", textOf(command));
}

TEST(CoachInitCommandTest, VersionIsWrittenInTheDefaultFormat) {
  EXPECT_EQ("(init VESKAR_base Coach_base (version 9.4))",
            textOf(CoachInitCommand("VESKAR_base", 9.4, "Coach_base")));
  // The version is written like a default stream: 8.0 as "8" and 15.12341 with six significant
  // digits as "15.1234". An empty coach name is left out.
  EXPECT_EQ("(init T (version 8))", textOf(CoachInitCommand("T", 8.0, "")));
  EXPECT_EQ("(init T (version 15.1234))", textOf(CoachInitCommand("T", 15.12341, "")));
}

TEST(CoachInitCommandTest, CallerStreamFormatDoesNotChangeTheVersion) {
  std::ostringstream os;
  // Fixed notation with precision 2 would print "9.40"; the expected "9.4" shows toStr does not
  // take the caller's format.
  os << std::fixed << std::setprecision(2);
  CoachInitCommand("T", 9.4, "").toStr(os);
  EXPECT_EQ("(init T (version 9.4))", os.str());
}

TEST(CoachChangePlayerTypeCommandTest, TypeIdOutsideTheTypeCountWritesNothing) {
  // With 7 types the valid ids are 0 to 6, so 7 and -1 are rejected.
  ASSERT_EQ(7, PlayerParam::instance().player_types());
  zanto_test::RecordingSink sink;
  CoachChangePlayerTypeCommand too_high(3, 7);
  too_high.setReporter(Reporter(sink));
  EXPECT_EQ("", textOf(too_high));
  EXPECT_EQ("CoachChangePlayerTypeCommand: illegal type Id7\n", takeErrors(sink));

  CoachChangePlayerTypeCommand negative(3, -1);
  negative.setReporter(Reporter(sink));
  EXPECT_EQ("", textOf(negative));
  EXPECT_EQ("CoachChangePlayerTypeCommand: illegal type Id-1\n", takeErrors(sink));

  // The player number is the caller's business.
  EXPECT_EQ("(change_player_type 12 6)", textOf(CoachChangePlayerTypeCommand(12, 6)));
  // Player number 12 is written unchecked, since only the type id is tested.
  EXPECT_EQ("(change_player_type 1 0)", textOf(CoachChangePlayerTypeCommand(1, 0)));
}

TEST(CoachChangePlayerTypesCommandTest, RepeatedPlayerOverwritesTypeInPlace) {
  zanto_test::RecordingSink sink;
  // The third pair replaces the type of player 2 where it first stood, so the text keeps the order
  // 2 then 5, and one overwrite is reported.
  const CoachChangePlayerTypesCommand command({{2, 1}, {5, 3}, {2, 4}}, Reporter(sink));
  EXPECT_EQ("CoachChangePlayerTypesCommand::add() unum 2 is already registered. overwritten.\n",
            takeErrors(sink));
  EXPECT_EQ("(change_player_types (2 4)(5 3))", textOf(command));
}

TEST(CoachChangePlayerTypesCommandTest, InvalidPairsAreReportedAndDropped) {
  zanto_test::RecordingSink sink;
  // The constructor's own pair (0, 1) is checked like any other and rejected. Together with the
  // calls below this shows player numbers 0 and 12 and type ids -1 and 7 refused.
  CoachChangePlayerTypesCommand command(0, 1, Reporter(sink));
  command.add(12, 1);
  command.add(4, -1);
  command.add(4, 7);
  EXPECT_EQ("CoachChangePlayerTypesCommand::add() Illegal player number 0\n"
            "CoachChangePlayerTypesCommand::add() Illegal player number 12\n"
            "CoachChangePlayerTypesCommand::add() Illegal player type id -1\n"
            "CoachChangePlayerTypesCommand::add() Illegal player type id 7\n",
            takeErrors(sink));
  EXPECT_TRUE(command.pairs().empty());

  EXPECT_EQ("", textOf(command));
  // With no pairs, toStr writes nothing and reports "Empty data!", with two spaces after the
  // colon.
  EXPECT_EQ("CoachChangePlayerTypesCommand::toStr()  Empty data!\n", takeErrors(sink));

  command.add(11, 6);
  command.add(1, 0);
  EXPECT_EQ("(change_player_types (11 6)(1 0))", textOf(command));
}

TEST(CoachChangePlayerTypesCommandTest, PairsNoLongerValidAreSkippedWhenWritten) {
  PlayerParam &param = PlayerParam::instance();
  zanto_test::RecordingSink sink;
  // Type 12 is valid while there are 18 types. Once the count drops to 7, that pair is dropped
  // silently at writing time. Restoring 7 keeps the count the other tests assert.
  ASSERT_TRUE(param.readParamMessage("(player_param (player_types 18))", 9.4));
  CoachChangePlayerTypesCommand command({{3, 2}, {4, 12}}, Reporter(sink));
  ASSERT_TRUE(param.readParamMessage("(player_param (player_types 7))", 9.4));
  const std::string text = textOf(command);
  EXPECT_EQ("", takeErrors(sink));
  EXPECT_EQ("(change_player_types (3 2))", text);
}

TEST(CoachTeamGraphicCommandTest, CapsTileToEightLinesOfEightCharacters) {
  // Ten lines of twelve characters give one report for the lines past eight. They give one report
  // for each of the eight kept lines, and each kept line is cut to eight characters.
  const std::vector<std::string> lines(10, "abcdefghijkl");
  zanto_test::RecordingSink sink;
  const CoachTeamGraphicCommand command(0, 1, lines, Reporter(sink));
  const std::string errors = takeErrors(sink);
  EXPECT_EQ(1u, countOf(errors, "team_graphic: xpm over flow\n"));
  EXPECT_EQ(8u, countOf(errors, "team_graphic: xpm line over flow\n"));
  EXPECT_EQ(std::vector<std::string>(8, "abcdefgh"), command.lines());

  std::string expected = "(team_graphic (0 1";
  for (int i = 0; i < 8; ++i) {
    expected += " \"abcdefgh\"";
  }
  EXPECT_EQ(expected + "))", textOf(command));
}

TEST(CoachTeamGraphicCommandTest, LinesWithinLimitsStayAsGiven) {
  const std::vector<std::string> lines(8, "12345678");
  zanto_test::RecordingSink sink;
  // Eight lines of eight characters sit exactly at the limit and report nothing. An empty tile
  // writes only the coordinates.
  const CoachTeamGraphicCommand command(31, 0, lines, Reporter(sink));
  EXPECT_EQ("", takeErrors(sink));
  EXPECT_EQ(lines, command.lines());
  EXPECT_EQ("(team_graphic (31 0))", textOf(CoachTeamGraphicCommand(31, 0, {})));
}

} // namespace
} // namespace zanto
