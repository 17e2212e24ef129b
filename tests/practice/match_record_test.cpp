// What the practice server records about a match: the fate of each scheduled
// substitution, the timeline of the replay page and the game log's numbers.

#include "practice/parameters/number_text.h"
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

StepEvents substitution(int unum, int type) {
  StepEvents events;
  events.substitutions.push_back(TypeChange{zanto::RIGHT, unum, type});
  return events;
}

TEST(SubstitutionTracker, TellsWhatBecameOfEachScheduledSubstitution) {
  SubstitutionTracker tracker(
      {{5, 4, 13}, {5, 4, 13}, {8, 6, 99}, {39, 9, 16}, {1000, 8, 15}, {30, 2, 3}});
  // A change like a scheduled one but before its cycle is not it.
  tracker.recordStep(3, "kick_in_l", substitution(2, 3));
  tracker.recordStep(20, "before_kick_off", substitution(4, 13));
  StepEvents refused;
  refused.refused_substitutions.emplace_back(ScheduledSub{8, 6, 99},
                                             "(error out_of_range_player_type)");
  tracker.recordStep(25, "goal_kick_r", refused);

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
  EXPECT_EQ(MatchHistory::namedTypes("(player_types (1 0)(2 -1)(11 17))"),
            (Items{{1, 0}, {2, -1}, {11, 17}}));
  EXPECT_EQ(MatchHistory::namedTypes("(player_types (1 0) (2 5))"), (Items{{1, 0}, {2, 5}}));
  EXPECT_EQ(MatchHistory::namedTypes("(player_types (1 0)(2 5"), (Items{{1, 0}}));
  EXPECT_EQ(MatchHistory::namedTypes("(player_types (12 3)(0 1)(3 4))"), (Items{{3, 4}}));
  EXPECT_TRUE(MatchHistory::namedTypes("(player_type (1 0))").empty());
  EXPECT_TRUE(MatchHistory::namedTypes("hello").empty());
  EXPECT_EQ(MatchHistory::freeformText("(say (freeform \"(player_types (1 0))\"))"),
            "(player_types (1 0))");
  EXPECT_EQ(MatchHistory::freeformText("(say hello)"), "hello");
}

class MatchHistoryTest : public ::testing::Test {
protected:
  MatchHistoryTest()
      : match_(params(), MatchSettings()), coach_(sockaddr_in{}, zanto::LEFT, "TeamA", 19) {
    match_.setTeamName(zanto::LEFT, "TeamA");
    match_.setTeamName(zanto::RIGHT, "TeamB");
  }

  static ParameterSets params() { return ParameterSets(); }

  void say(const std::string &message, bool accepted = true) {
    CommandResult result;
    result.name = "say";
    result.accepted = accepted;
    history_.recordCommand(coach_, "(say (freeform \"" + message + "\"))", result, match_);
  }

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
  ASSERT_EQ(match_.changePlayerType(zanto::RIGHT, 9, 4), TypeChangeRules::Verdict::Accepted);
  say("(player_types (1 0)(4 5)(9 4))");
  say("(player_types (1 0)(4 5)(9 4))");  // nothing new
  say("(player_types (1 0)(4 -1)(9 4))"); // forgotten: not a naming
  say("(player_types (1 0)(4 0)(9 4))");
  say("(player_types (1 0)(4 7)(9 4))", false); // refused: never heard by the players
  const std::vector<std::string> expected = {
      "TeamA coach named TeamB (r) player 4 as type 5 (wrong: it is of type 0)",
      "TeamA coach named TeamB (r) player 9 as type 4 (right)",
      "TeamA coach named TeamB (r) player 4 as type 0 (right)"};
  EXPECT_EQ(texts(TimelineEvent::Kind::NamedType), expected);
  EXPECT_EQ(texts(TimelineEvent::Kind::Freeform).size(), 4u);
}

TEST_F(MatchHistoryTest, ListsTheCoachsChangesAndTheKickOffRulesApart) {
  CommandResult change;
  change.name = "change_player_type";
  change.accepted = true;
  change.type_changes.push_back(TypeChange{zanto::LEFT, 2, 3});
  history_.recordCommand(coach_, "(change_player_type 2 3)", change, match_);
  StepEvents kick_off;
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

TEST(ReplayPage, DataCannotEndTheScriptOrBreakItsStrings) {
  EXPECT_EQ(ReplayPage::jsonString("TeamA"), "\"TeamA\"");
  EXPECT_EQ(ReplayPage::jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(ReplayPage::jsonString("</script>"), "\"\\u003c/script\\u003e\"");
  EXPECT_EQ(ReplayPage::jsonString("x\ny&"), "\"x\\u000ay\\u0026\"");

  MatchHistory history(true);
  ParameterSets params;
  Match match(params, MatchSettings());
  match.setTeamName(zanto::LEFT, "</script><b>");
  match.begin();
  history.recordStep(match, match.step(), "before_kick_off");
  const std::string page = ReplayPage::render(history, match.names(), match.world().physics());
  std::size_t closings = 0;
  for (std::size_t at = page.find("</script>"); at != std::string::npos;
       at = page.find("</script>", at + 1)) {
    ++closings;
  }
  EXPECT_EQ(closings, 2u); // the data's and the program's, nothing from the names
  EXPECT_NE(page.find("\"frames\":[\n[0,0,0,0,"), std::string::npos);
}

TEST(GameLogFormat, WritesNumbersAndPlayModesAsTheRealLog) {
  EXPECT_EQ(GameLogFormat::playMode("goal_l_2"), "goal_l");
  EXPECT_EQ(GameLogFormat::playMode("goal_r_10"), "goal_r");
  EXPECT_EQ(GameLogFormat::playMode("goal_kick_l"), "goal_kick_l");
  EXPECT_EQ(GameLogFormat::playMode("kick_off_r"), "kick_off_r");
  const std::vector<std::pair<double, std::string>> positions = {
      {-48.38, "-48.38"}, {1.234567, "1.2346"}, {2.0, "2"}, {-0.00001, "0"}, {0.0, "0"}};
  for (const auto &[value, text] : positions) {
    EXPECT_EQ(GameLogFormat::position(value), text) << value;
  }
  EXPECT_EQ(GameLogFormat::angle(9.52149), "9.521");
  EXPECT_EQ(GameLogFormat::angle(-175.0), "-175");
}

// A match of 60-cycle halves whose players lose recovery early, played to
// the second half's kick-off, with a substitution at its before_kick_off.
class TiringMatchTest : public ::testing::Test {
protected:
  TiringMatchTest() : match_(params(), settings()) {
    match_.setTeamName(zanto::LEFT, "TeamA");
    match_.setTeamName(zanto::RIGHT, "TeamB");
    match_.begin();
    for (int i = 0; i < 200 && match_.referee().half() < 2; ++i) {
      match_.step();
    }
  }

  static ParameterSets params() {
    ParameterSets p;
    std::string error;
    p.set("kick_off_wait", "5", error);
    p.set("half_time", "6", error);
    p.set("recover_dec_thr", "0.9", error);
    return p;
  }
  static MatchSettings settings() {
    MatchSettings s;
    s.speech = false;
    return s;
  }

  Match match_;
};

TEST_F(TiringMatchTest, GameLogShowsEveryPlayersTrueStaminaEffortRecoveryAndCapacity) {
  const std::string line = GameLogFormat::showLine(match_.referee().cycle(), match_.world(), {});
  static const std::regex kBody(R"(\(\((l|r) (\d+)\) [^(]*\(v h 90\) \(fp 0 0\) )"
                                R"(\(s ([^ ]+) ([^ ]+) ([^ ]+) ([^ )]+)\))");
  int players = 0;
  bool tired = false;
  bool capacity_used = false;
  for (std::sregex_iterator it(line.begin(), line.end(), kBody), end; it != end; ++it) {
    const zanto::Side side = (*it)[1] == "l" ? zanto::LEFT : zanto::RIGHT;
    const PlayerState &player = match_.world().player(side, std::stoi((*it)[2]));
    EXPECT_EQ((*it)[3], formatNumber(player.stamina));
    EXPECT_EQ((*it)[4], formatNumber(player.effort));
    EXPECT_EQ((*it)[5], formatNumber(player.recovery));
    EXPECT_EQ((*it)[6], formatNumber(player.capacity));
    tired = tired || player.recovery < 1.0;
    capacity_used = capacity_used || player.capacity < 130600.0;
    ++players;
  }
  EXPECT_EQ(players, World::kPlayerCount);
  EXPECT_TRUE(tired);
  EXPECT_TRUE(capacity_used);
}

TEST_F(TiringMatchTest, SummaryListsEachSubstitutionWithThePlayersTrueValues) {
  ASSERT_EQ(match_.referee().mode(), Referee::Mode::BeforeKickOff);
  const PlayerState before = match_.world().player(zanto::RIGHT, 7);
  ASSERT_LT(before.recovery, 1.0);
  ASSERT_EQ(match_.changePlayerType(zanto::RIGHT, 7, 15), TypeChangeRules::Verdict::Accepted);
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
  EXPECT_EQ(MatchRecorder(ServerOptions()).summaryLines(match).find("in-game"), std::string::npos);
}

} // namespace
} // namespace practice
