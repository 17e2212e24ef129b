// What the practice server records about a match: the fate of each scheduled
// substitution, the timeline and steps of the replay page and the game log's numbers.

#include "practice/parameters/number_text.h"
#include "practice/recording/coach_findings.h"
#include "practice/recording/game_log_format.h"
#include "practice/recording/match_history.h"
#include "practice/recording/match_recorder.h"
#include "practice/recording/replay_page.h"
#include "practice/recording/substitution_tracker.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <regex>

namespace practice {
namespace {

// Builds the events of a step that holds one right-side substitution, so tests can feed the
// tracker without running a match.
StepEvents substitution(int unum, int type) {
  StepEvents events;
  events.substitutions.push_back(TypeChange{zanto::RIGHT, unum, type});
  return events;
}

TEST(SubstitutionTracker, TellsWhatBecameOfEachScheduledSubstitution) {
  // Entries are (cycle, unum, type). The duplicate 5,4,13 is listed twice, and the report gives
  // one line per entry, in schedule order.
  SubstitutionTracker tracker(
      {{5, 4, 13}, {5, 4, 13}, {8, 6, 99}, {39, 9, 16}, {1000, 8, 15}, {30, 2, 3}});
  // A change like a scheduled one but before its cycle is not it.
  tracker.recordStep(3, "kick_in_l", substitution(2, 3));
  // This change at cycle 20 satisfies the first 5,4,13 entry, since 20 is at or after 5. The
  // duplicate finds no change of its own, so one change fulfils only one entry.
  tracker.recordStep(20, "before_kick_off", substitution(4, 13));
  StepEvents refused;
  refused.refused_substitutions.emplace_back(ScheduledSub{8, 6, 99},
                                             "(error out_of_range_player_type)");
  // The refusal is tied to its own scheduled entry, and the server's error text is kept word for
  // word in the report.
  tracker.recordStep(25, "goal_kick_r", refused);

  // An entry whose cycle is after the end (1000 > 40) is reported as cut off by the game's end.
  // Other unmet entries are reported as having had no stop of play, even 39,9,16 with a single
  // cycle left. The 30,2,3 entry stays unmet because its matching change came at cycle 3.
  const std::vector<std::string> expected = {
      "--sub 5,4,13: player 4 became type 13 at cycle 20 (before_kick_off)",
      "--sub 5,4,13: never happened: no stop of play came from cycle 5 on before the game ended "
      "at cycle 40",
      "--sub 8,6,99: refused at cycle 25 (goal_kick_r): (error out_of_range_player_type)",
      "--sub 39,9,16: never happened: no stop of play came from cycle 39 on before the game "
      "ended at cycle 40",
      "--sub 1000,8,15: never happened: the game ended at cycle 40, before cycle 1000",
      "--sub 30,2,3: never happened: no stop of play came from cycle 30 on before the game ended "
      "at cycle 40"};
  EXPECT_EQ(tracker.report(40), expected);
}

TEST(SubstitutionTracker, LearnsOfARefusalFromTheMatch) {
  ParameterSets params;
  std::string error;
  params.set("kick_off_wait", "2", error);
  MatchSettings settings;
  settings.speech = false;
  // Type 99 is out of range, so the first step's events must already carry the refusal with the
  // server's error text.
  settings.subs = {{0, 4, 99}};
  Match match(params, settings);
  SubstitutionTracker tracker(settings.subs);
  match.begin();
  const StepEvents events = match.step();
  ASSERT_EQ(events.refused_substitutions.size(), 1u);
  tracker.recordStep(0, "before_kick_off", events);
  EXPECT_EQ(tracker.report(0),
            std::vector<std::string>{"--sub 0,4,99: refused at cycle 0 (before_kick_off): (error "
                                     "out_of_range_player_type)"});
}

TEST(MatchHistory, ReadsTheItemsOfAnOpponentTypesMessage) {
  using Items = std::vector<std::pair<int, int>>;
  // Items come back as (unum, type) pairs, and -1 is kept. Spaces between items are allowed. A
  // truncated text keeps only the complete items before the break, unums 12 and 0 are dropped
  // while later valid items stay, and a wrong head word or plain text gives nothing.
  EXPECT_EQ(MatchHistory::namedTypes("(player_types (1 0)(2 -1)(11 17))"),
            (Items{{1, 0}, {2, -1}, {11, 17}}));
  EXPECT_EQ(MatchHistory::namedTypes("(player_types (1 0) (2 5))"), (Items{{1, 0}, {2, 5}}));
  EXPECT_EQ(MatchHistory::namedTypes("(player_types (1 0)(2 5"), (Items{{1, 0}}));
  EXPECT_EQ(MatchHistory::namedTypes("(player_types (12 3)(0 1)(3 4))"), (Items{{3, 4}}));
  EXPECT_TRUE(MatchHistory::namedTypes("(player_type (1 0))").empty());
  EXPECT_TRUE(MatchHistory::namedTypes("hello").empty());
  // The compact format's types items; a compact text with a wrong check character names none.
  EXPECT_EQ(MatchHistory::namedTypes("<1T290130iD10BP"), (Items{{9, 0}, {3, 17}}));
  EXPECT_TRUE(MatchHistory::namedTypes("<1T290130iD10BQ").empty());
  // The quoted freeform text is unwrapped; a say without a freeform part returns its plain
  // payload.
  EXPECT_EQ(MatchHistory::freeformText("(say (freeform \"(player_types (1 0))\"))"),
            "(player_types (1 0))");
  EXPECT_EQ(MatchHistory::freeformText("(say hello)"), "hello");
}

class MatchHistoryTest : public ::testing::Test {
protected:
  // The coach session has a zero-filled address, the left side, TeamA and version 19. Team names
  // are set so the timeline texts can name both teams.
  MatchHistoryTest()
      : match_(params(), MatchSettings()), coach_(sockaddr_in{}, zanto::LEFT, "TeamA", 19) {
    match_.setTeamName(zanto::LEFT, "TeamA");
    match_.setTeamName(zanto::RIGHT, "TeamB");
  }

  // Static so it can be called from the constructor's initializer list to build match_.
  static ParameterSets params() { return ParameterSets(); }

  // Wraps the message in a freeform say and records it with only the name and the verdict set. The
  // match is passed so each naming can be judged against match_'s true types.
  void say(const std::string &message, bool accepted = true) {
    CommandResult result;
    result.name = "say";
    result.accepted = accepted;
    history_.recordCommand(coach_, "(say (freeform \"" + message + "\"))", result, match_);
  }

  // Collects, in timeline order, the texts of the events of one kind.
  std::vector<std::string> texts(TimelineEvent::Kind kind) const {
    std::vector<std::string> found;
    for (const TimelineEvent &event : history_.timeline()) {
      if (event.kind == kind) {
        found.push_back(event.text);
      }
    }
    return found;
  }

  Match match_;
  ClientSession coach_;
  MatchHistory history_{false};
};

TEST_F(MatchHistoryTest, NamesEachNewOpponentTypeOnceAndJudgesIt) {
  // Right player 9 becomes type 4 so its naming is correct, while right player 4 keeps type 0,
  // which makes the first naming of 4 wrong.
  ASSERT_EQ(match_.changePlayerType(zanto::RIGHT, 9, 4), TypeChangeRules::Verdict::Accepted);
  say("(player_types (1 0)(4 5)(9 4))");
  say("(player_types (1 0)(4 5)(9 4))");  // nothing new
  say("(player_types (1 0)(4 -1)(9 4))"); // forgotten: not a naming
  say("(player_types (1 0)(4 0)(9 4))");
  say("(player_types (1 0)(4 7)(9 4))", false); // refused: never heard by the players
  const std::vector<std::string> expected = {
      "TeamA coach named TeamB (r) player 4 as type 5, wrong: it is of type 0",
      "TeamA coach named TeamB (r) player 9 as type 4, correct",
      "TeamA coach named TeamB (r) player 4 as type 0, correct"};
  // Only three namings result: the repeated say adds none, the -1 item adds none, and the refused
  // say adds none. Naming player 4 as 0 after the -1 still counts as new. Of the five says, the
  // four accepted ones are logged as freeform.
  EXPECT_EQ(texts(TimelineEvent::Kind::NamedType), expected);
  EXPECT_EQ(texts(TimelineEvent::Kind::Freeform).size(), 4u);
}

TEST_F(MatchHistoryTest, ListsTheCoachsChangesAndTheKickOffRulesApart) {
  CommandResult change;
  change.name = "change_player_type";
  change.accepted = true;
  change.type_changes.push_back(TypeChange{zanto::LEFT, 2, 3});
  // The coach's own change is taken from the command result's type_changes and listed under its
  // own kind.
  history_.recordCommand(coach_, "(change_player_type 2 3)", change, match_);
  StepEvents kick_off;
  // The kick-off rule gives one entry per side, each listing unum:type pairs, while all three
  // changes are kept in kickOffChanges().
  kick_off.type_changes = {{zanto::LEFT, 3, 1}, {zanto::RIGHT, 2, 1}, {zanto::RIGHT, 3, 2}};
  kick_off.referee_texts = {"kick_off_l"};
  history_.recordStep(match_, kick_off, "kick_off_l");

  EXPECT_EQ(texts(TimelineEvent::Kind::CoachTypeChange),
            std::vector<std::string>{"TeamA coach changed player 2 to type 3"});
  EXPECT_EQ(texts(TimelineEvent::Kind::KickOffRule),
            (std::vector<std::string>{
                "kick-off rule: TeamA (l) players still of type 0 got unused types 3:1",
                "kick-off rule: TeamB (r) players still of type 0 got unused types 2:1 3:2"}));
  EXPECT_EQ(history_.kickOffChanges().size(), 3u);
}

TEST_F(MatchHistoryTest, TheReplayTellsWhenTheCoachFoundEachTypeItNamedAndWhenItToldIt) {
  match_.begin();
  // The loop is bounded at 1000 steps in case the cycle never reaches 30; the assertion below
  // catches that.
  for (int i = 0; i < 1000 && match_.referee().cycle() < 30; ++i) {
    history_.recordStep(match_, match_.step(), "play_on");
  }
  ASSERT_EQ(match_.referee().cycle(), 30);
  const long told = match_.referee().cycle();
  const std::string four = std::to_string(match_.world().player(zanto::RIGHT, 4).type);
  const std::string nine = std::to_string(match_.world().player(zanto::RIGHT, 9).type);
  // Names both right players with their true types at cycle 30, the telling cycle.
  say("(player_types (4 " + four + ")(9 " + nine + "))");
  // Four bracketed lines parse as findings; the first line has no time in brackets and is not one.
  const CoachFindings findings = CoachFindings::fromText(
      "TeamA coach: change player 2 to type 3\n"
      "[12, 0] TeamA Coach: determined opponent 9 type = 99\n"
      "[15, 2] TeamA Coach: determined opponent 9 type = " +
      nine + "\n[16, 0] TeamB Coach: determined opponent 4 type = " + four + "\n[" +
      std::to_string(told + 5) + ", 0] TeamA Coach: determined opponent 4 type = " + four + "\n");
  ASSERT_EQ(findings.size(), 4u);

  const replay::MatchRecord record =
      ReplayPage::record(history_, match_.names(), match_.world().physics(), findings);
  std::vector<std::string> named;
  for (const replay::TimelineEntry &entry : record.timeline) {
    if (entry.kind == "named_type") {
      EXPECT_EQ(entry.side, 'l');
      // A named_type entry carries the side of the coach that named and the cycle of the telling,
      // 30, not the cycle of any finding.
      EXPECT_EQ(entry.cycle, told);
      named.push_back(entry.text);
    }
  }
  // A finding of another type, of another team or after the telling is not this one's.
  const std::vector<std::string> expected = {
      "TeamA coach named TeamB (r) player 4 as type " + four +
          ", correct; found at an unknown cycle, told at cycle " + std::to_string(told),
      "TeamA coach named TeamB (r) player 9 as type " + nine +
          ", correct; found at cycle 15, told at cycle " + std::to_string(told)};
  // Player 4 is left with no finding that qualifies, so its time is "unknown". Player 9's finding
  // at cycle 15 is the one that fits.
  EXPECT_EQ(named, expected);
}

TEST(CoachFindings, ReadsOnlyWholeFindingLines) {
  // Each line breaks one part of the form: trailing words, no space after the comma, a non-numeric
  // cycle, an empty team name, a missing type, a negative unum, an eleven-digit cycle, or another
  // message kind.
  const char *const others[] = {
      "[12, 0] TeamA Coach: determined opponent 9 type = 4 or so",
      "[12,0] TeamA Coach: determined opponent 9 type = 4",
      "[x, 0] TeamA Coach: determined opponent 9 type = 4",
      "[12, 0]  Coach: determined opponent 9 type = 4",
      "[12, 0] TeamA Coach: determined opponent 9 type = ",
      "[12, 0] TeamA Coach: determined opponent -9 type = 4",
      "[12345678901, 0] TeamA Coach: determined opponent 9 type = 4",
      "[12, 0] TeamA Coach: no player type for opponent 9. restart analysis.",
      "TeamA coach: 12 send freeform (player_types (9 4))",
  };
  for (const char *line : others) {
    EXPECT_EQ(CoachFindings::fromText(line).size(), 0u) << line;
  }
  const CoachFindings findings =
      CoachFindings::fromText("[12, 0] Team-A_2 Coach: determined opponent 9 type = 4");
  // The last argument is a cycle limit: the finding at 12 counts for limit 12 but not for limit
  // 11, which gives -1.
  EXPECT_EQ(findings.foundCycle("Team-A_2", 9, 4, 12), 12);
  EXPECT_EQ(findings.foundCycle("Team-A_2", 9, 4, 11), -1);

  CoachFindings from_file;
  const std::string error = CoachFindings::readFile("/nonexistent/coach.out", from_file);
  // The error carries the path and the system's error text.
  EXPECT_EQ(error, "cannot read the coach's output /nonexistent/coach.out: No such file or "
                   "directory");
}

// A match of 60-cycle halves whose players lose recovery early.
ParameterSets tiringParams() {
  ParameterSets p;
  std::string error;
  // Applied on top of the defaults; the error text from each set() is ignored.
  p.set("kick_off_wait", "5", error);
  p.set("half_time", "6", error);
  p.set("recover_dec_thr", "0.9", error);
  return p;
}

TEST(ReplayPage, HoldsEveryStepWithThePlayersTrueStaminaEffortRecoveryAndCapacity) {
  const ParameterSets params = tiringParams();
  MatchSettings settings;
  settings.speech = false;
  Match match(params, settings);
  match.setTeamName(zanto::LEFT, "TeamA");
  match.setTeamName(zanto::RIGHT, "TeamB");
  MatchHistory history(true);
  match.begin();
  // The mode label passed for each step is what the record lists. playModes() gives the distinct
  // labels in the order first seen.
  for (int i = 0; i < 50; ++i) {
    history.recordStep(match, match.step(), i < 5 ? "before_kick_off" : "play_on");
  }
  const replay::MatchRecord record =
      ReplayPage::record(history, match.names(), match.world().physics(), CoachFindings());
  EXPECT_EQ(record.title, "Practice match");
  EXPECT_EQ(record.left_name, "TeamA");
  EXPECT_EQ(record.right_name, "TeamB");
  EXPECT_DOUBLE_EQ(record.field.goal_width, match.world().physics().goal_width);
  EXPECT_DOUBLE_EQ(record.stamina_max, match.world().physics().stamina_max);
  EXPECT_TRUE(record.has_stamina);
  ASSERT_EQ(record.steps.size(), 50u);
  EXPECT_EQ(record.steps.playModes(), (std::vector<std::string>{"before_kick_off", "play_on"}));

  const replay::Step last = record.steps.at(49);
  EXPECT_EQ(last.cycle, match.referee().cycle());
  EXPECT_NEAR(last.ball_x, match.world().ball().pos.x, 0.01);
  bool tired = false;
  for (int p = 0; p < World::PLAYER_COUNT; ++p) {
    // The world's player order and the step's sample order must agree index by index.
    const PlayerState &truth = match.world().players()[static_cast<std::size_t>(p)];
    const replay::PlayerSample &shown = last.players[static_cast<std::size_t>(p)];
    EXPECT_TRUE(shown.on_field);
    EXPECT_NEAR(shown.x, truth.pos.x, 0.01) << p;
    EXPECT_NEAR(shown.y, truth.pos.y, 0.01) << p;
    EXPECT_EQ(shown.type, truth.type) << p;
    // The replay only needs these values to within the stated tolerances: 1.0 for stamina and
    // capacity, 0.001 for effort and recovery.
    EXPECT_NEAR(shown.stamina, truth.stamina, 1.0) << p;
    EXPECT_NEAR(shown.effort, truth.effort, 0.001) << p;
    EXPECT_NEAR(shown.recovery, truth.recovery, 0.001) << p;
    EXPECT_NEAR(shown.capacity, truth.capacity, 1.0) << p;
    tired = tired || truth.recovery < 1.0;
  }
  EXPECT_TRUE(tired) << "the match should have tired some player";

  // The kick-off rule's entries, on the step that shows them.
  ASSERT_FALSE(history.timeline().empty());
  // One replay timeline entry per history event; the first is the left side's kick-off rule,
  // placed on the history frame that recorded it.
  ASSERT_EQ(record.timeline.size(), history.timeline().size());
  const replay::TimelineEntry &first = record.timeline.front();
  EXPECT_EQ(first.kind, "kick_off_rule");
  EXPECT_EQ(first.side, 'l');
  EXPECT_EQ(first.step, history.timeline().front().frame);
  EXPECT_EQ(first.text, history.timeline().front().text);
}

TEST(ReplayPage, NamesCannotEndTheScript) {
  MatchHistory history(true);
  ParameterSets params;
  Match match(params, MatchSettings());
  // A team name holding a closing script tag and markup, which the page must not let end its
  // script.
  match.setTeamName(zanto::LEFT, "</script><b>");
  match.begin();
  history.recordStep(match, match.step(), "before_kick_off");
  const std::string page = replay::ReplayPageWriter::render(
      ReplayPage::record(history, match.names(), match.world().physics(), CoachFindings()));
  std::size_t closings = 0;
  // Every occurrence is counted, with each search resuming one character after the last match.
  for (std::size_t at = page.find("</script>"); at != std::string::npos;
       at = page.find("</script>", at + 1)) {
    ++closings;
  }
  EXPECT_EQ(closings, 2u); // the data's and the program's, nothing from the names
  EXPECT_NE(page.find("\"teams\":{\"l\":\"\\u003c/script\\u003e\\u003cb\\u003e\""),
            std::string::npos);
  // The record holds exactly the one step that was recorded.
  EXPECT_NE(page.find("\"count\":1,"), std::string::npos);
}

TEST(GameLogFormat, WritesNumbersAndPlayModesAsTheRealLog) {
  // Goal modes lose their trailing score number ("goal_l_2" becomes "goal_l"); other modes are
  // written unchanged.
  EXPECT_EQ(GameLogFormat::playMode("goal_l_2"), "goal_l");
  EXPECT_EQ(GameLogFormat::playMode("goal_r_10"), "goal_r");
  EXPECT_EQ(GameLogFormat::playMode("goal_kick_l"), "goal_kick_l");
  EXPECT_EQ(GameLogFormat::playMode("kick_off_r"), "kick_off_r");
  const std::vector<std::pair<double, std::string>> positions = {
      {-48.38, "-48.38"}, {1.234567, "1.2346"}, {2.0, "2"}, {-0.00001, "0"}, {0.0, "0"}};
  for (const auto &[value, text] : positions) {
    EXPECT_EQ(GameLogFormat::position(value), text) << value;
  }
  // Angles keep at most three decimals: 9.52149 becomes "9.521".
  EXPECT_EQ(GameLogFormat::angle(9.52149), "9.521");
  EXPECT_EQ(GameLogFormat::angle(-175.0), "-175");
}

// The tiring match, played to the second half's kick-off, with a
// substitution at its before_kick_off.
class TiringMatchTest : public ::testing::Test {
protected:
  TiringMatchTest() : match_(params(), settings()) {
    match_.setTeamName(zanto::LEFT, "TeamA");
    match_.setTeamName(zanto::RIGHT, "TeamB");
    match_.begin();
    // Plays until the second half begins, stopping after 200 steps at most.
    for (int i = 0; i < 200 && match_.referee().half() < 2; ++i) {
      match_.step();
    }
  }

  static ParameterSets params() { return tiringParams(); }
  static MatchSettings settings() {
    MatchSettings s;
    s.speech = false;
    return s;
  }

  Match match_;
};

TEST_F(TiringMatchTest, GameLogShowsEveryPlayersTrueStaminaEffortRecoveryAndCapacity) {
  const std::string line = GameLogFormat::showLine(match_.referee().cycle(), match_.world(), {});
  // Captures the side, the unum and the four numbers of each player's (s ...) group. It only
  // matches players whose text has (v h 90) and (fp 0 0) ahead of that group.
  static const std::regex BODY(R"(\(\((l|r) (\d+)\) [^(]*\(v h 90\) \(fp 0 0\) )"
                               R"(\(s ([^ ]+) ([^ ]+) ([^ ]+) ([^ )]+)\))");
  int players = 0;
  bool tired = false;
  bool capacity_used = false;
  for (std::sregex_iterator it(line.begin(), line.end(), BODY), end; it != end; ++it) {
    const zanto::Side side = (*it)[1] == "l" ? zanto::LEFT : zanto::RIGHT;
    const PlayerState &player = match_.world().player(side, std::stoi((*it)[2]));
    // The comparison is on exact text, so the log must write these numbers with the same
    // formatNumber the test uses.
    EXPECT_EQ((*it)[3], formatNumber(player.stamina));
    EXPECT_EQ((*it)[4], formatNumber(player.effort));
    EXPECT_EQ((*it)[5], formatNumber(player.recovery));
    EXPECT_EQ((*it)[6], formatNumber(player.capacity));
    tired = tired || player.recovery < 1.0;
    // 130600 is the stamina capacity the server parameters report, so a lower value shows that
    // capacity was spent.
    capacity_used = capacity_used || player.capacity < 130600.0;
    ++players;
  }
  // Every player must appear once in the show line, with the body form the pattern expects.
  EXPECT_EQ(players, World::PLAYER_COUNT);
  EXPECT_TRUE(tired);
  EXPECT_TRUE(capacity_used);
}

TEST_F(TiringMatchTest, SummaryListsEachSubstitutionWithThePlayersTrueValues) {
  // The fixture stops at the second half's before_kick_off, cycle 60 here, where a substitution is
  // allowed.
  ASSERT_EQ(match_.referee().mode(), Referee::Mode::BeforeKickOff);
  const PlayerState before = match_.world().player(zanto::RIGHT, 7);
  // Recovery is already below 1, so the summary must report the fallen value rather than the
  // default.
  ASSERT_LT(before.recovery, 1.0);
  ASSERT_EQ(match_.changePlayerType(zanto::RIGHT, 7, 15), TypeChangeRules::Verdict::Accepted);
  // Built from default options; only the summary text is read.
  const MatchRecorder recorder{ServerOptions()};
  const std::string lines = recorder.summaryLines(match_);
  const std::string expected = "  in-game substitutions (each player's true values just before "
                               "it):\n    cycle 60: TeamB (r) 7 type " +
                               std::to_string(before.type) + " -> 15, stamina " +
                               formatNumber(before.stamina) + ", recovery " +
                               formatNumber(before.recovery) + ", capacity " +
                               formatNumber(before.capacity) + "\n";
  EXPECT_NE(lines.find(expected), std::string::npos) << lines;
}

TEST(MatchRecorder, SaysNothingOfSubstitutionsWhenThereWereNone) {
  ParameterSets params;
  Match match(params, MatchSettings());
  match.changePlayerType(zanto::LEFT, 9, 3); // before the kick-off: no substitution
  // A change before the first kick-off is not an in-game substitution, so the summary leaves out
  // the whole section.
  EXPECT_EQ(MatchRecorder(ServerOptions()).summaryLines(match).find("in-game"), std::string::npos);
}

} // namespace
} // namespace practice
