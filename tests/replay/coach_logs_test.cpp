// The logs beside the game log: the server's command log with every message
// said, and the coach's formation and tell logs.
#include "log_text.h"

#include "replay/command_log_reader.h"
#include "replay/formation_log_reader.h"
#include "replay/game_log_reader.h"
#include "replay/tell_log_reader.h"
#include "replay/text_lines.h"
#include "zanto/tell/tell_encoder.h"

#include <gtest/gtest.h>

namespace {

using replay::CommandLogReader;
using replay::CommandLogResult;
using replay::FormationLogReader;
using replay::FormationLogResult;
using replay::InputBudget;
using replay::MatchRecord;
using replay::TellLogReader;
using replay::TellLogResult;
using replay::TextLines;
using replay::TimelineEntry;

// Steps at cycles 48 to 52, then 53 three times (a stopped clock).
MatchRecord smallMatch() {
  // The team line names the sides, which the entries later show as TeamA and TeamB.
  std::string body = "(team 48 TeamA TeamB 0 0)\n";
  for (long cycle = 48; cycle <= 53; ++cycle) {
    body += replay_test::showLine(cycle);
  }
  // Steps 0 to 5 hold cycles 48 to 53, and steps 6 and 7 repeat cycle 53.
  body += replay_test::showLine(53) + replay_test::showLine(53);
  replay::GameLogResult log = replay::GameLogReader::read(replay_test::gameLog(body));
  // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function that returns void.
  EXPECT_EQ(log.error, "");
  return std::move(log.match);
}

// An unlimited budget leaves the shape of the lines as the only thing that can fail.
CommandLogResult readCommands(const std::string &text, const MatchRecord &match) {
  TextLines lines(text);
  InputBudget budget = InputBudget::unlimited();
  return CommandLogReader::read(lines, budget, match);
}

TEST(CommandLogReader, EveryMessageSaidOnItsStepAndDecoded) {
  const MatchRecord match = smallMatch();
  // Lines as rcssserver 19 writes them (the players' say texts are the real
  // game's), and a coach's freeform, answer and hostile texts.
  const CommandLogResult log =
      readCommands("0,66\t(referee kick_off_l)\n"
                   "48,0\tRecv TeamA_2: (dash 100)\n"
                   "49,0\tRecv TeamA_11: (say \"wbG<<Yo\")\n"
                   "50,0\tRecv TeamB_10: (say \"pcQtRG<<Yo\")\n"
                   "51,0\tRecv TeamB_9: (say \"d_\")\n"
                   "51,0\tRecv TeamA_Coach: (say (freeform \"(player_types 1 2 3)\"))\n"
                   "52,0\tSend TeamA_Coach: (error cannot_say_freeform_while_playon)\n"
                   "52,0\tRecv TeamB_Coach: (change_player_type 9 4)\n"
                   "53,2\tRecv TeamA_7: (say \"s</script><b>\")\n"
                   "53,1\tRecv TeamA_Coach: (done)\n",
                   match);
  ASSERT_EQ(log.error, "");
  const std::vector<TimelineEntry> &entries = log.entries;
  // The referee line, the dash and the done give no entry; the other seven lines give one each.
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[0].kind, "team_message");
  EXPECT_EQ(entries[0].side, 'l');
  EXPECT_EQ(entries[0].cycle, 49);
  // Cycle 49 is the second step, since cycle 48 is step 0.
  EXPECT_EQ(entries[0].step, 1u);
  EXPECT_EQ(entries[0].text, "TeamA 11: wait, ball at (10.5, -3.3) moving (1.1, 0.4)");
  EXPECT_EQ(entries[1].side, 'r');
  EXPECT_EQ(entries[1].text,
            "TeamB 10: pass to 7 at (12.0, 8.1), ball at (10.5, -3.3) moving (1.1, 0.4)");
  // Only the start of this text is fixed here.
  EXPECT_EQ(entries[2].text.find("TeamB 9: defense line at x "), 0u) << entries[2].text;
  EXPECT_EQ(entries[3].kind, "freeform");
  EXPECT_EQ(entries[3].text, "TeamA coach: (player_types 1 2 3)");
  EXPECT_EQ(entries[4].kind, "server_answer");
  EXPECT_EQ(entries[4].text, "to TeamA coach: error cannot_say_freeform_while_playon");
  EXPECT_EQ(entries[5].kind, "coach_command");
  EXPECT_EQ(entries[5].side, 'r');
  EXPECT_EQ(entries[5].text, "TeamB coach: change_player_type 9 4");
  // A stamina item, then what no parser reads, kept as said (the page shows it as text).
  EXPECT_EQ(entries[6].step, 7u); // the third step at cycle 53
  EXPECT_EQ(entries[6].text.find("TeamA 7: stamina "), 0u) << entries[6].text;
  EXPECT_NE(entries[6].text.find(", then \"/script><b>\""), std::string::npos) << entries[6].text;
}

TEST(CommandLogReader, ACoachsCompactMessageInWords) {
  namespace tell = zanto::tell;
  // Says that opponent 9 has type 4 and opponent 10 an unknown type (−1), and that their defensive
  // line stands at x −30.
  const std::string told = tell::Encoder::message(
      {tell::Encoder::item(tell::TypesItem{{{9, 4}, {10, -1}}}),
       tell::Encoder::item(tell::DefensiveLineItem{tell::Team::Theirs, -30})});
  ASSERT_FALSE(told.empty());
  const CommandLogResult log =
      readCommands("50,0\tRecv TeamB_Coach: (say (freeform \"" + told + "\"))\n", smallMatch());
  ASSERT_EQ(log.error, "");
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].kind, "freeform");
  EXPECT_EQ(log.entries[0].side, 'r');
  // The items come out in words, −1 shows as "?", and the raw text follows in parentheses.
  EXPECT_EQ(log.entries[0].text, "TeamB coach: opponents' types 9:4 10:?, their defensive line at "
                                 "x -30 (" +
                                     told + ")");
}

// Lines are counted from 1.
TEST(CommandLogReader, RefusesLinesOfAnotherShape) {
  const MatchRecord match = smallMatch();
  const struct {
    const char *name;
    std::string log;
    std::string error;
  } cases[] = {
      {"no tab", "49,0 Recv TeamA_11: (say \"wbG\")\n",
       "line 1: not a command log line (CYCLE,STOPPED, a tab and what was received)"},
      {"bad time", "49,x\tRecv TeamA_11: (say \"wbG\")\n",
       "line 1: the time \"49,x\" is not CYCLE,STOPPED"},
      {"negative time", "0,0\t(referee play_on)\n-4,0\tRecv TeamA_11: (say \"wbG\")\n",
       "line 2: the time \"-4,0\" is not CYCLE,STOPPED"},
      {"no sender", "49,0\tRecv TeamA_11 (say \"wbG\")\n",
       "line 1: a command line is not \"Recv SENDER: COMMAND\""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(readCommands(c.log, match).error, c.error) << c.name;
  }
}

TEST(FormationLogReader, SnapshotsPerCycleAndSideAndBrokenRows) {
  // Rows that share a cycle and a side make one snapshot, so this gives three: (100, l), (200, l)
  // with two homes, and (200, r).
  TextLines lines("cycle,side,formation,unum,line,place,home_x,home_y\n"
                  "100,l,unknown,2,0,0,-30.00,-10.00\n"
                  "200,l,4-1-4-1,2,1,1,-31.40,-16.80\n"
                  "200,l,4-1-4-1,3,1,2,-31.40,-6.40\n"
                  "200,r,3-4-3,2,1,1,29.80,12.00\n");
  InputBudget budget = InputBudget::unlimited();
  const FormationLogResult log = FormationLogReader::read(lines, budget);
  ASSERT_EQ(log.error, "");
  ASSERT_EQ(log.snapshots.size(), 3u);
  EXPECT_EQ(log.snapshots[0].name, "unknown");
  EXPECT_EQ(log.snapshots[1].cycle, 200);
  EXPECT_EQ(log.snapshots[1].name, "4-1-4-1");
  ASSERT_EQ(log.snapshots[1].homes.size(), 2u);
  EXPECT_EQ(log.snapshots[1].homes[1].unum, 3);
  EXPECT_EQ(log.snapshots[1].homes[1].place, 2);
  EXPECT_DOUBLE_EQ(log.snapshots[1].homes[1].y, -6.4);
  EXPECT_EQ(log.snapshots[2].side, 'r');

  const std::string header = "cycle,side,formation,unum,line,place,home_x,home_y\n";
  const struct {
    const char *name;
    std::string log;
    std::string error;
  } cases[] = {
      {"header", "cycle,side\n", "line 1: the header is \"cycle,side\", not \""},
      {"fields", header + "1,l,4-4-2,2,1,1,0\n", "line 2: \"1,l,4-4-2,2,1,1,0\" does not have"},
      {"side", header + "1,x,4-4-2,2,1,1,0,0\n", "line 2: \"1,x,4-4-2,2,1,1,0,0\" has a bad"},
      {"hostile name", header + "1,l,<script>,2,1,1,0,0\n",
       "line 2: the formation's name \"<script>\" is not a plain name"},
      {"home far off", header + "1,l,4-4-2,2,1,1,1e9,0\n", "line 2: \"1,l,4-4-2,2,1,1,1e9,0\""},
      {"number", header + "1,l,4-4-2,12,1,1,0,0\n", "line 2: \"1,l,4-4-2,12,1,1,0,0\" has a bad"},
      {"empty", "", "the formation log is empty"},
  };
  for (const auto &c : cases) {
    TextLines broken(c.log);
    // Only the start of each error is compared, since the messages go on past the quoted part; the
    // same budget is used for every case.
    EXPECT_EQ(FormationLogReader::read(broken, budget).error.find(c.error), 0u) << c.name;
  }
}

TEST(TellLogReader, EachMessageSentOnItsStep) {
  const MatchRecord match = smallMatch();
  // A budget_left of −1 is shown as "no limit".
  TextLines lines("cycle,items,chars,budget_left\n50,T C1,12,5\n53,S,3,-1\n");
  InputBudget budget = InputBudget::unlimited();
  const TellLogResult log = TellLogReader::read(lines, budget, match.steps);
  ASSERT_EQ(log.error, "");
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0].kind, "tell");
  // Cycle 50 is step 2. Cycle 53 has no stopped count here and maps to step 5, the first step at
  // that cycle.
  EXPECT_EQ(log.entries[0].step, 2u);
  EXPECT_EQ(log.entries[0].text, "coach told T C1: 12 characters, 5 left");
  EXPECT_EQ(log.entries[1].step, 5u);
  EXPECT_EQ(log.entries[1].text, "coach told S: 3 characters, no limit");
  // A characters field that is not a number rejects the whole row, which is quoted in the error.
  TextLines broken("cycle,items,chars,budget_left\n50,T C1,x,5\n");
  EXPECT_EQ(TellLogReader::read(broken, budget, match.steps).error,
            "line 2: \"50,T C1,x,5\" is not a row of cycle, items, characters and budget left");
}

} // namespace
