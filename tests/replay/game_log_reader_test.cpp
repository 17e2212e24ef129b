// Reading game logs: the real server's, and made-up ones with every kind of
// line the page shows something of.
#include "log_text.h"
#include "replay_run.h"

#include "replay/game_log_reader.h"
#include "replay/log_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using replay::GameLogReader;
using replay::GameLogResult;
using replay::LogFile;
using replay::MatchRecord;
using replay::Step;
using replay::TimelineEntry;
using replay_test::gameLog;
using replay_test::jsonLog;
using replay_test::jsonPlayer;
using replay_test::jsonShow;
using replay_test::playerText;
using replay_test::showLine;
using replay_test::tileText;

// Collects the timeline entries of one kind in timeline order, so modes[2] is the third play-mode
// entry recorded. A kind with no entries gives an empty vector.
std::vector<TimelineEntry> entriesOf(const MatchRecord &match, const std::string &kind) {
  std::vector<TimelineEntry> entries;
  std::copy_if(match.timeline.begin(), match.timeline.end(), std::back_inserter(entries),
               [&kind](const TimelineEntry &entry) { return entry.kind == kind; });
  return entries;
}

// Checks the header values, the stopped-clock numbering and one player's whole sample from a short
// real log, against the raw line quoted below.
TEST(GameLogReader, ReadsTheRealServersLogStepByStep) {
  const replay::FileText file =
      LogFile::read(std::string(ZANTO_FIXTURES_DIR) + "/real_server_game_log.rcg");
  ASSERT_EQ(file.error, "");
  const GameLogResult log = GameLogReader::read(file.text);
  ASSERT_EQ(log.error, "");
  const MatchRecord &match = log.match;
  EXPECT_EQ(match.left_name, "TeamA");
  EXPECT_EQ(match.right_name, "TeamB");
  EXPECT_DOUBLE_EQ(match.field.goal_width, 14.02);
  EXPECT_DOUBLE_EQ(match.stamina_max, 8000.0);
  EXPECT_TRUE(match.has_stamina);
  // Cycles 1 to 7 once each, then 28 steps of a stopped clock at cycle 8, in order.
  ASSERT_EQ(match.steps.size(), 35u);
  EXPECT_EQ(match.steps.cycle(6), 7);
  for (std::size_t s = 7; s < 35; ++s) {
    EXPECT_EQ(match.steps.cycle(s), 8);
    // stoppedIndex numbers the steps that share a cycle from zero. Step 7 is the first at cycle 8
    // and gets 0; step 34 is the last and gets 27.
    EXPECT_EQ(match.steps.stoppedIndex(s), static_cast<int>(s - 7));
  }
  // "((r 9) 8 0x1 6.46 12.39 0 0 -81.939 0 ... (s 8000 0.931339 1 130600)" at cycle 2.
  const Step second = match.steps.at(1);
  // Right-side players follow the eleven left ones, so r 9 sits at index 11 + 9 - 1 = 19.
  const replay::PlayerSample &r9 = second.players[11 + 8];
  EXPECT_TRUE(r9.on_field);
  EXPECT_EQ(r9.type, 8);
  EXPECT_DOUBLE_EQ(r9.x, 6.46);
  EXPECT_DOUBLE_EQ(r9.y, 12.39);
  // The logged body -81.939 comes back as -82, and below it the effort 0.931339 comes back as
  // 0.931, while x and y keep their logged decimals. So these two values are rounded as they are
  // stored.
  EXPECT_DOUBLE_EQ(r9.body, -82.0);
  EXPECT_DOUBLE_EQ(r9.stamina, 8000.0);
  EXPECT_DOUBLE_EQ(r9.effort, 0.931);
  EXPECT_DOUBLE_EQ(r9.capacity, 130600.0);
  EXPECT_EQ(second.play_mode, "kick_off_l");
  EXPECT_EQ(match.steps.at(34).play_mode, "free_kick_fault_l");
  const std::vector<TimelineEntry> modes = entriesOf(match, "play_mode");
  // The 35 steps hold three play modes. The third begins the stopped clock at cycle 8 and is still
  // the mode at step 34.
  ASSERT_EQ(modes.size(), 3u);
  EXPECT_EQ(modes[2].cycle, 8);
  EXPECT_EQ(modes[2].side, 'l');
  EXPECT_EQ(modes[2].text, "free_kick_fault_l");
}

TEST(GameLogReader, TheWholeRealGameWithItsSubstitutionsAndRefreshes) {
  const replay::FileText file = LogFile::read(replay_test::fullGameLog());
  ASSERT_EQ(file.error, "");
  const GameLogResult log = GameLogReader::read(file.text);
  ASSERT_EQ(log.error, "");
  const MatchRecord &match = log.match;
  // 6119 steps for cycles 1 to 6000 leave 119 steps logged while the clock stood still.
  ASSERT_EQ(match.steps.size(), 6119u);
  EXPECT_EQ(match.steps.cycle(match.steps.size() - 1), 6000);

  // Both substitutions of TeamB, dated to the step in which the coach made them.
  const std::vector<TimelineEntry> changes = entriesOf(match, "type_change");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].cycle, 4750);
  EXPECT_EQ(changes[0].side, 'r');
  EXPECT_EQ(changes[0].text, "TeamB 4 changed from type 3 to type 12");
  // The entry's cycle is 4750, but the step it points at is at cycle 4751. That step is the first
  // whose sample for r 4 (index 11 + 3) carries type 12; the step before still has type 3.
  EXPECT_EQ(match.steps.cycle(changes[0].step), 4751);
  EXPECT_EQ(match.steps.at(changes[0].step).players[11 + 3].type, 12);
  EXPECT_EQ(match.steps.at(changes[0].step - 1).players[11 + 3].type, 3);
  EXPECT_EQ(changes[1].cycle, 5673);
  EXPECT_EQ(changes[1].text, "TeamB 7 changed from type 6 to type 15");

  // The forwards are worn out late in the first half; the second kick-off
  // refreshes everyone.
  std::size_t late = 0;
  // Walks to the first step at or past cycle 2900. The next walk starts from this index, so the
  // scan only goes forward.
  while (match.steps.cycle(late) < 2900) {
    ++late;
  }
  const Step tired = match.steps.at(late);
  // Index 8 is l 9. Checking recovery beside stamina shows the sample keeps each logged value, not
  // stamina alone.
  EXPECT_LT(tired.players[8].stamina, 200.0);
  EXPECT_DOUBLE_EQ(tired.players[8].recovery, 0.5);
  std::size_t kick_off = late;
  while (match.steps.cycle(kick_off) < 3001) {
    ++kick_off;
  }
  // (The first show of the second half comes after a step of play.)
  const Step fresh = match.steps.at(kick_off);
  // All 22 samples are checked, so a single player still tired after half time fails the test.
  for (const replay::PlayerSample &player : fresh.players) {
    EXPECT_GT(player.stamina, 7900.0);
    EXPECT_DOUBLE_EQ(player.recovery, 1.0);
    EXPECT_GT(player.capacity, 130500.0);
  }
  const std::vector<TimelineEntry> messages = entriesOf(match, "message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "(result 202612162314 TeamA_0-vs-TeamB_0)");
}

// The made-up log gives five steps at cycles 1, 2, 2, 3 and 4. A message follows the first show, r
// 5 has type 7 only in the show of cycle 3, and a goal with score 0 - 1 comes before the show of
// cycle 4.
TEST(GameLogReader, TimelineOfPlayModesGoalsTypeChangesAndMessages) {
  const GameLogResult log = GameLogReader::read(
      gameLog("(playmode 1 kick_off_l)\n(team 1 Alpha Beta 0 0)\n" + showLine(1) +
              "(msg 1 1 \"(say \"quoted\" <b>bold</b>)\")\n" + showLine(2) + showLine(2) +
              showLine(3, 0.0, "(r 5)", playerText('r', 5, 7)) + "(playmode 4 goal_r)\n" +
              "(team 4 Alpha Beta 0 1)\n" + showLine(4)));
  ASSERT_EQ(log.error, "");
  const MatchRecord &match = log.match;
  EXPECT_EQ(match.left_name, "Alpha");
  ASSERT_EQ(match.steps.size(), 5u);
  // The second show of cycle 2 is step 2, and its stopped index is 1 because the first show of
  // that cycle is 0.
  EXPECT_EQ(match.steps.stoppedIndex(2), 1);

  const std::vector<TimelineEntry> messages = entriesOf(match, "message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "(say \"quoted\" <b>bold</b>)");
  // A message logged after the show of step 0 is dated to step 1, the next step shown.
  EXPECT_EQ(messages[0].step, 1u);

  const std::vector<TimelineEntry> changes = entriesOf(match, "type_change");
  ASSERT_EQ(changes.size(), 2u); // to type 7 at the third show, back to 0 at the fourth
  EXPECT_EQ(changes[0].text, "Beta 5 changed from type 0 to type 7");
  EXPECT_EQ(changes[0].cycle, 2);
  // As in the real game, the entry points at the step whose show carries the new type (step 3,
  // cycle 3), while its cycle is that of the show before (2). The return to type 0 at step 4 gets
  // cycle 3 in the same way.
  EXPECT_EQ(changes[0].step, 3u);
  EXPECT_EQ(changes[1].cycle, 3);

  const std::vector<TimelineEntry> goals = entriesOf(match, "goal");
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_EQ(goals[0].side, 'r');
  EXPECT_EQ(goals[0].text, "Goal for Beta: 0 - 1");
  EXPECT_EQ(goals[0].step, 4u);
  // The goal's team line comes before the show of cycle 4. So the new score, the goal_r mode and
  // the goal entry all belong to step 4, and step 3 still has 0.
  EXPECT_EQ(match.steps.at(4).score_right, 1);
  EXPECT_EQ(match.steps.at(3).score_right, 0);
  EXPECT_EQ(match.steps.at(4).play_mode, "goal_r");
}

TEST(GameLogReader, PlayersOffTheFieldAndOlderOrRicherPlayerEntries) {
  // r 11 missing, r 10 disabled (state 0), l 2 pointing and focusing with an
  // older stamina group that has no capacity.
  std::string show = showLine(2, 1.5, "(l 2)",
                              "((l 2) 3 0x1 -5 6 0 0 45 10 -3.5 7.25 (v h 90) (s 4000 0.8 0.9) "
                              "(f r 7) (c 1 2 3 4 5 6 7 8 9 10 11))");
  // The leading space is removed with the entry, so the show keeps a single space between the
  // remaining players.
  const std::string r11 = " " + playerText('r', 11);
  show.erase(show.find(r11), r11.size());
  const std::string r10 = playerText('r', 10);
  std::string disabled = r10;
  // In r 10's text the first "0x1" is its state, since its type 0 and the other fields contain no
  // such text. Writing "0x0" there keeps the entry whole but marks the player as not on the field.
  disabled.replace(disabled.find("0x1"), 3, "0x0");
  show.replace(show.find(r10), r10.size(), disabled);
  const GameLogResult log = GameLogReader::read(gameLog(showLine(1) + show));
  ASSERT_EQ(log.error, "");
  const Step step = log.match.steps.at(1);
  // Index 21 is r 11, whom the second show no longer lists. Its x of 11 is carried over from step
  // 0, where playerText placed it at (11, 10).
  EXPECT_FALSE(step.players[21].on_field);
  EXPECT_DOUBLE_EQ(step.players[21].x, 11.0); // where it was last seen
  EXPECT_FALSE(step.players[20].on_field);
  const replay::PlayerSample &l2 = step.players[1];
  EXPECT_TRUE(l2.on_field);
  EXPECT_EQ(l2.type, 3);
  EXPECT_DOUBLE_EQ(l2.x, -5.0);
  EXPECT_DOUBLE_EQ(l2.body, 45.0);
  // The l 2 stamina group holds only 4000, 0.8 and 0.9, and the third value still lands in
  // recovery, the same place it has in the four-value group.
  EXPECT_DOUBLE_EQ(l2.stamina, 4000.0);
  EXPECT_DOUBLE_EQ(l2.recovery, 0.9);
  EXPECT_DOUBLE_EQ(step.ball_x, 1.5);
}

// Three tiles are sent for the left side: red at (0, 0), green at (2, 1), and blue again at (0,
// 0).
TEST(GameLogReader, LogosFromTheTeamGraphicTiles) {
  const GameLogResult log = GameLogReader::read(
      gameLog(showLine(1) + "(msg 1 1 \"" + tileText('l', 0, 0) + "\")\n(msg 1 1 \"" +
              tileText('l', 2, 1, "#00ff00") + "\")\n(msg 1 1 \"" + tileText('l', 0, 0, "#0000ff") +
              "\")\n" + showLine(2)));
  ASSERT_EQ(log.error, "");
  const replay::TeamLogo &logo = log.match.left_logo;
  EXPECT_TRUE(log.match.right_logo.empty());
  ASSERT_EQ(logo.tiles().size(), 2u); // the second tile at (0, 0) is ignored
  // The logo covers the tiles' extent at 8 pixels a tile. Columns 0 to 2 give 24 pixels and rows 0
  // to 1 give 16.
  EXPECT_EQ(logo.width(), 24);
  EXPECT_EQ(logo.height(), 16);
  const replay::TeamLogo::Tile &first = logo.tiles()[0];
  ASSERT_EQ(first.colors.size(), 2u);
  // The tile kept at (0, 0) is still red, so the first tile at a place wins and the later blue one
  // is dropped whole.
  EXPECT_EQ(first.colors[1], std::make_pair('a', std::string("#ff0000")));
  EXPECT_EQ(first.rows[7], "aaaa....");
  const std::vector<TimelineEntry> logos = entriesOf(log.match, "logo");
  ASSERT_EQ(logos.size(), 1u);
  EXPECT_EQ(logos[0].text, "left's logo: 2 tiles, 24 x 16 pixels");
  // Tile messages feed the logo and its one summary entry, not the message timeline.
  EXPECT_TRUE(entriesOf(log.match, "message").empty());
}

// As rcssserver writes a game of six a side: the five absent players of each
// side are listed with a plain state 0 (not "0x0") where the others have their
// state in hexadecimal.
TEST(GameLogReader, ASixASideGameAsTheServerLogsItsAbsentPlayers) {
  // Builds three shows by hand. Players 1 to 6 of each side come from playerText; 7 to 11 are
  // written absent, with a plain 0 state and zeroed values.
  std::string log = "ULG5\n(server_param (goal_width 14.02)(stamina_max 8000))\n"
                    "(team 1 Six Sixes 0 0)\n";
  for (long cycle = 1; cycle <= 3; ++cycle) {
    log += "(show " + std::to_string(cycle) + " ((b) 0 0 0 0)";
    for (const char side : {'l', 'r'}) {
      for (int unum = 1; unum <= 11; ++unum) {
        const std::string id = std::string("((") + side + " " + std::to_string(unum) + ") ";
        // At cycle 3 player 6 of both sides becomes type 4, which is why two type changes are
        // expected, the left one first.
        log += unum <= 6 ? " " + playerText(side, unum, cycle == 3 && unum == 6 ? 4 : 0)
                         : " " + id +
                               "0 0 0 0 0 0 0 0 (v h 90) (s 0 0 0 0) (c 0 0 0 0 0 0 0 0 0 "
                               "0 0 0))";
      }
    }
    log += ")\n";
  }
  const GameLogResult read = GameLogReader::read(log);
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.match.steps.size(), 3u);
  const Step last = read.match.steps.at(2);
  for (int p = 0; p < replay::PLAYER_COUNT; ++p) {
    // p % 11 is the shirt number less one on either side, so indices 0 to 5 and 11 to 16 must be
    // on the field.
    EXPECT_EQ(last.players[static_cast<std::size_t>(p)].on_field, p % 11 < 6) << p;
  }
  // Player 6's change of type is seen; the absent ones change nothing.
  const std::vector<TimelineEntry> changes = entriesOf(read.match, "type_change");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].text, "Six 6 changed from type 0 to type 4");
}

// The server writes a logged tile's text with one closing parenthesis, its
// message's own after the closing quote: (msg T B "(team_graphic_l (X Y ... "ROW")").
TEST(GameLogReader, LogoTilesAsTheServerWritesThem) {
  // tileText ends in "))". Dropping the last one leaves the tile's own closing parenthesis to
  // follow the message's closing quote.
  std::string tile = tileText('r', 1, 0);
  tile.pop_back();
  const GameLogResult log =
      GameLogReader::read(gameLog(showLine(1) + "(msg 1 1 \"" + tile + "\")\n" + showLine(2)));
  ASSERT_EQ(log.error, "");
  ASSERT_EQ(log.match.right_logo.tiles().size(), 1u);
  // One tile at x = 1 makes the logo 16 pixels wide, spanning columns 0 and 1.
  EXPECT_EQ(log.match.right_logo.width(), 16);
  EXPECT_EQ(log.match.right_logo.tiles()[0].rows[0], "aaaa....");
}

// GameLogReader::read takes the JSON text through the same call as the line logs, with no flag for
// the format.
TEST(GameLogReader, TheRealServersJsonGame) {
  const replay::FileText file = LogFile::read(replay_test::jsonGameLog());
  ASSERT_EQ(file.error, "");
  const GameLogResult log = GameLogReader::read(file.text);
  ASSERT_EQ(log.error, "");
  const MatchRecord &match = log.match;
  EXPECT_EQ(match.left_name, "TeamA");
  EXPECT_EQ(match.right_name, "TeamB");
  EXPECT_TRUE(match.has_stamina);
  EXPECT_DOUBLE_EQ(match.field.goal_width, 14.02);
  // One show per step, stopped clocks included (2302.1 to 2302.3, ...).
  ASSERT_EQ(match.steps.size(), 6169u);
  EXPECT_EQ(match.steps.cycle(0), 1);
  EXPECT_EQ(match.steps.cycle(match.steps.size() - 1), 6000);
  // {"side":"l","unum":2,"type":1,"state":1,"x":-38.16,"y":-22.49,...,"body":41.414,...,
  // "stamina":8000,"effort":0.965573,"recovery":1,"capacity":130600} at time 1.
  const replay::PlayerSample l2 = match.steps.at(0).players[1];
  EXPECT_TRUE(l2.on_field);
  EXPECT_EQ(l2.type, 1);
  EXPECT_DOUBLE_EQ(l2.x, -38.16);
  EXPECT_DOUBLE_EQ(l2.y, -22.49);
  // As in the line log, body 41.414 is stored as 41 and effort 0.965573 as 0.966.
  EXPECT_DOUBLE_EQ(l2.body, 41.0);
  EXPECT_DOUBLE_EQ(l2.effort, 0.966);
  EXPECT_DOUBLE_EQ(l2.capacity, 130600.0);

  const std::vector<TimelineEntry> goals = entriesOf(match, "goal");
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_EQ(goals[0].cycle, 2869);
  EXPECT_EQ(goals[0].text, "Goal for TeamA: 1 - 0");
  EXPECT_EQ(match.steps.at(match.steps.size() - 1).score_left, 1);
  // TeamB's coach changed 10 to type 14 at cycle 1314; its 9 to type 4 was refused.
  const std::vector<TimelineEntry> changes = entriesOf(match, "type_change");
  // Only one change is recorded, so the refused change leaves no type_change entry.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].side, 'r');
  EXPECT_EQ(changes[0].text, "TeamB 10 changed from type 9 to type 14");
  EXPECT_EQ(changes[0].cycle, 1314);
  const std::vector<TimelineEntry> modes = entriesOf(match, "play_mode");
  EXPECT_EQ(modes.front().text, "kick_off_l");
  EXPECT_EQ(modes.back().text, "time_over");
  const std::vector<TimelineEntry> messages = entriesOf(match, "message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "(result 202612170631 TeamA_1-vs-TeamB_0)");
}

// The made-up JSON log has three shows: time 0 and time 1 with six players a side, then a second
// time-1 show listing only l 6 as type 7. The log also has no closing bracket.
TEST(GameLogReader, JsonLogsWithAbsentPlayersLogosStoppedClocksAndNoClosingBracket) {
  std::string tile = replay_test::tileText('l', 0, 0);
  tile.pop_back(); // as the server writes it
  std::string escaped;
  for (const char c : tile) {
    // Only quotes are escaped, since the tile text holds no backslash or control character. That
    // is enough to place it inside the JSON message string.
    escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
  }
  const std::vector<std::string> elements = {
      "{\"playmode\":{\"time\":0,\"mode\":\"before_kick_off\"}}",
      "{\"team\":{\"time\":0,\"l\":{\"name\":\"Six\",\"score\":0},"
      "\"r\":{\"name\":\"\",\"score\":0}}}",
      jsonShow(0, 0.0, 6),
      "{\"msg\":{\"time\":0,\"stime\":1,\"board\":1,\"message\":\"" + escaped + "\"}}",
      "{\"playmode\":{\"time\":1,\"stime\":1,\"mode\":\"goal_l\"}}",
      "{\"team\":{\"time\":1,\"stime\":1,\"l\":{\"name\":\"Six\",\"score\":1},"
      "\"r\":{\"name\":\"Late\",\"score\":0}}}",
      jsonShow(1, 2.5, 6),
      "{\"show\":{\"time\":1,\"stime\":1,\"ball\":{\"x\":3,\"y\":-1,\"vx\":0,\"vy\":0},"
      "\"players\":[" +
          jsonPlayer('l', 6, 7) + "]}}"};
  const GameLogResult log = GameLogReader::read(jsonLog(elements, false));
  ASSERT_EQ(log.error, "");
  const MatchRecord &match = log.match;
  EXPECT_EQ(match.left_name, "Six");
  // The right name is empty at time 0 and "Late" in the second team element, so a later team
  // element replaces the earlier names.
  EXPECT_EQ(match.right_name, "Late");
  ASSERT_EQ(match.steps.size(), 3u);
  EXPECT_EQ(match.steps.stoppedIndex(2), 1);
  const Step second = match.steps.at(1);
  EXPECT_EQ(second.score_left, 1);
  EXPECT_DOUBLE_EQ(second.ball_x, 2.5);
  for (int p = 0; p < replay::PLAYER_COUNT; ++p) {
    EXPECT_EQ(second.players[static_cast<std::size_t>(p)].on_field, p % 11 < 6) << p;
  }
  // A show that lists one player leaves the others as they were, off the field.
  const Step third = match.steps.at(2);
  EXPECT_TRUE(third.players[5].on_field);
  EXPECT_FALSE(third.players[0].on_field);
  EXPECT_EQ(third.players[5].type, 7);
  EXPECT_EQ(match.left_logo.tiles().size(), 1u);
  ASSERT_EQ(entriesOf(match, "goal").size(), 1u);
  EXPECT_EQ(entriesOf(match, "goal")[0].text, "Goal for Six: 1 - 0");
  // The one change is l 6 going from type 0 to 7 in the third show.
  EXPECT_EQ(entriesOf(match, "type_change").size(), 1u);
}

} // namespace
