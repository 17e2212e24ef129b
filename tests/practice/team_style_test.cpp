// Teams that do not spread: a swarm that crowds the ball and pushes all
// game, and players that turn round and run backwards and sideways. A coach
// of the library follows such a short game message by message, as it would
// over the network, and is held against the practice world's truth.

#include "practice/parameters/option_reader.h"
#include "practice/protocol/message_writer.h"
#include "practice/simulation/match.h"
#include "support/recording_sink.h"
#include "zanto/coach/coach_agent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace practice {
namespace {

const double VERSION = 19.0;

/// A coach that decides nothing and counts the types it reopened or whose
/// analysis it started over.
class ListeningCoach : public zanto::CoachAgent {
public:
  using CoachAgent::dispatch;
  using CoachAgent::mutableWorld;

  int restarts = 0;

  void onGameEvent(const zanto::GameEvent &event) override {
    if (event.get<zanto::GameEvent::OpponentTypeRestarted>() != nullptr ||
        event.get<zanto::GameEvent::OpponentTypeReopened>() != nullptr) {
      ++restarts;
    }
  }

protected:
  void decide() override {}
};

struct Share {
  long hits = 0;
  long total = 0;
  void count(bool hit) {
    hits += hit ? 1 : 0;
    ++total;
  }
  double ratio() const { return total > 0 ? static_cast<double>(hits) / total : 0.0; }
};

struct GameFigures {
  std::array<Share, 2> stamina; ///< per side, left first
  std::array<Share, 2> recovery;
  std::array<Share, 2> capacity;
  int named = 0;            ///< opponents whose kick-off type the coach named
  int wrongly_named = 0;    ///< opponents ever held with a type not their own
  std::vector<long> delays; ///< cycles from the kick-off to each naming
  int restarts = 0;
  int side_dashes = 0; ///< dashes off the body's line the players made
};

/// Plays a game of two halves of 200 cycles between two teams of `style`
/// and follows it with a coach of the left team, motion analysis on.
GameFigures play(TeamStyle style, unsigned seed) {
  ParameterSets params;
  std::string error;
  EXPECT_TRUE(params.set("half_time", "20", error)) << error;
  EXPECT_TRUE(params.set("kick_off_wait", "10", error)) << error;
  MatchSettings settings;
  settings.seed = seed;
  settings.speech = false;
  settings.team_styles = {style, style};
  Match match(params, settings);
  match.setTeamName(zanto::LEFT, "Ours");
  match.setTeamName(zanto::RIGHT, "Theirs");

  zanto_test::RecordingSink sink;
  ListeningCoach coach;
  coach.setReportSink(sink);
  coach.mutableWorld().useMotionAnalysis(true);
  coach.dispatch("(init l ok)");
  coach.dispatch(params.serverParamMessage(VERSION).c_str());
  coach.dispatch(params.playerParamMessage(VERSION).c_str());
  for (const HeteroType &type : match.world().types()) {
    coach.dispatch(MessageWriter::playerType(type, VERSION).c_str());
  }

  GameFigures figures;
  std::array<bool, World::TEAM_SIZE + 1> named{};
  std::array<bool, World::TEAM_SIZE + 1> wrong{};
  long kick_off = -1;
  const double stamina_max = params.server().real("stamina_max");
  const double capacity_max = params.server().real("stamina_capacity");
  match.begin();
  while (!match.referee().over()) {
    const StepEvents events = match.step();
    const long cycle = match.referee().cycle();
    for (const TypeChange &change : events.type_changes) {
      std::string notice = "(change_player_type " + std::to_string(change.unum);
      notice += change.side == zanto::LEFT ? " " + std::to_string(change.type) + ")" : ")";
      coach.dispatch(notice.c_str());
      kick_off = cycle;
    }
    for (const std::string &text : events.referee_texts) {
      coach.dispatch(MessageWriter::referee(cycle, text).c_str());
    }
    coach.dispatch(MessageWriter::seeGlobal(cycle, match.world(), match.names(), VERSION).c_str());
    for (const Action &action : events.actions) {
      figures.side_dashes += action.kind == Action::Dash && action.angle != 0.0;
    }
    if (kick_off < 0) {
      continue;
    }
    for (const PlayerState &player : match.world().players()) {
      if (player.goalie() || !match.world().isOnField(player)) {
        continue;
      }
      const zanto::StaminaEstimate &estimate =
          coach.world().stamina().estimate(player.side, player.unum);
      const int side = player.side == zanto::LEFT ? 0 : 1;
      figures.stamina[side].count(std::fabs(estimate.stamina - player.stamina) <=
                                  0.1 * stamina_max);
      figures.recovery[side].count(std::fabs(estimate.recovery - player.recovery) <= 0.05);
      figures.capacity[side].count(std::fabs(estimate.capacity - player.capacity) <=
                                   0.05 * capacity_max);
      if (player.side != zanto::RIGHT) {
        continue;
      }
      const int known = coach.world().playerTypeOf(zanto::RIGHT, player.unum);
      if (known != -1 && !named[player.unum]) {
        named[player.unum] = true;
        ++figures.named;
        figures.delays.push_back(cycle - kick_off);
      }
      if (known != -1 && known != player.type && !wrong[player.unum]) {
        wrong[player.unum] = true;
        ++figures.wrongly_named;
      }
    }
  }
  figures.restarts = coach.restarts;
  return figures;
}

long median(std::vector<long> values) {
  if (values.empty()) {
    return -1;
  }
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

class StyledGame : public testing::TestWithParam<TeamStyle> {};

// Every opponent is named soon after the kick-off and rightly, none is ever
// doubted, and both teams' stamina is followed through the crowd and the
// dashes off the body's line.
TEST_P(StyledGame, CoachNamesEveryOpponentAndFollowsBothTeamsStamina) {
  const GameFigures figures = play(GetParam(), 3);
  EXPECT_EQ(figures.named, 10);
  EXPECT_EQ(figures.wrongly_named, 0);
  EXPECT_LE(median(figures.delays), 10);
  EXPECT_EQ(figures.restarts, 0);
  for (int side = 0; side < 2; ++side) {
    EXPECT_GT(figures.stamina[side].total, 3000);
    EXPECT_GE(figures.stamina[side].ratio(), 0.99) << "side " << side;
    EXPECT_GE(figures.recovery[side].ratio(), 0.99) << "side " << side;
    EXPECT_GE(figures.capacity[side].ratio(), 0.99) << "side " << side;
  }
  if (GetParam() == TeamStyle::Backward) {
    EXPECT_GT(figures.side_dashes, 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, StyledGame, testing::Values(TeamStyle::Swarm, TeamStyle::Backward),
                         [](const testing::TestParamInfo<TeamStyle> &info) {
                           return std::string(teamStyleName(info.param));
                         });

// The styles are chosen per side on the command line; a name the server
// does not know is refused with the option.
TEST(TeamStyleOption, ChosenPerSideAndUnknownNamesRefused) {
  ServerOptions options;
  std::string error;
  const char *argv[] = {"practice_server", "--team_style_r", "swarm", "--team_style_l", "backward"};
  ASSERT_TRUE(OptionReader().read(5, argv, options, error)) << error;
  EXPECT_EQ(options.team_styles[0], TeamStyle::Backward);
  EXPECT_EQ(options.team_styles[1], TeamStyle::Swarm);

  ServerOptions defaults;
  EXPECT_EQ(defaults.team_styles[0], TeamStyle::Spread);
  const char *wrong[] = {"practice_server", "--team_style_l", "crowd"};
  EXPECT_FALSE(OptionReader().read(3, wrong, defaults, error));
  EXPECT_EQ(error, "invalid value [crowd] for --team_style_l");
}

} // namespace
} // namespace practice
