#include "practice/simulation/match.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace practice {
namespace {

ParameterSets shortParams() {
  ParameterSets params;
  std::string error;
  params.set("kick_off_wait", "3", error);
  params.set("half_time", "2", error); // 20 cycles per half
  params.set("player_types", "18", error);
  params.set("pt_max", "1", error);
  return params;
}

MatchSettings settingsWith(std::vector<ScheduledSub> subs) {
  MatchSettings settings;
  settings.speech = false;
  settings.substituting_side = zanto::RIGHT;
  settings.subs = std::move(subs);
  return settings;
}

// Steps until the first kick-off has been announced; returns its events.
StepEvents stepToKickOff(Match &match) {
  match.begin();
  for (int i = 0; i < 10; ++i) {
    StepEvents events = match.step();
    if (!events.referee_texts.empty()) {
      return events;
    }
  }
  return StepEvents();
}

TEST(Match, FirstKickOffGivesEveryDefaultFieldPlayerAnUnusedType) {
  const ParameterSets params = shortParams();
  Match match(params, settingsWith({}));
  ASSERT_EQ(match.changePlayerType(zanto::LEFT, 9, 1), TypeChangeRules::Verdict::Accepted);
  const StepEvents events = stepToKickOff(match);
  ASSERT_EQ(events.referee_texts, std::vector<std::string>{"kick_off_l"});
  // Left: nine players (9 already has type 1) get 2, 3, ... in number order.
  ASSERT_EQ(events.type_changes.size(), 19u);
  EXPECT_EQ(events.type_changes[0].side, zanto::LEFT);
  EXPECT_EQ(events.type_changes[0].unum, 2);
  EXPECT_EQ(events.type_changes[0].type, 2);
  EXPECT_EQ(events.type_changes[8].unum, 11);
  EXPECT_EQ(events.type_changes[8].type, 10);
  EXPECT_EQ(events.type_changes[9].side, zanto::RIGHT);
  EXPECT_EQ(events.type_changes[9].type, 1);
  EXPECT_EQ(match.world().player(zanto::LEFT, 1).type, 0);
  EXPECT_EQ(match.world().player(zanto::RIGHT, 1).type, 0);
  EXPECT_EQ(match.world().player(zanto::RIGHT, 11).type, 10);
}

TEST(Match, ScheduledSubstitutionWaitsForAStopAndKeepsItsTypeFree) {
  const ParameterSets params = shortParams();
  Match match(params, settingsWith({{5, 4, 3}}));
  const StepEvents kick_off = stepToKickOff(match);
  // Type 3 stays free for the substitution: the right team skips it.
  for (const TypeChange &change : kick_off.type_changes) {
    if (change.side == zanto::RIGHT) {
      EXPECT_NE(change.type, 3);
    }
  }
  bool substituted = false;
  for (int i = 0; i < 200 && !match.referee().over() && !substituted; ++i) {
    const StepEvents events = match.step();
    EXPECT_TRUE(events.type_changes.empty());
    for (const TypeChange &change : events.substitutions) {
      EXPECT_EQ(change.side, zanto::RIGHT);
      EXPECT_EQ(change.unum, 4);
      EXPECT_EQ(change.type, 3);
      EXPECT_GE(match.referee().cycle(), 5);
      EXPECT_FALSE(match.referee().isPlayOn());
      substituted = true;
    }
  }
  EXPECT_TRUE(substituted);
  EXPECT_EQ(match.world().player(zanto::RIGHT, 4).type, 3);
}

TEST(Match, CoachesChangeTypesOnlyOutsidePlayOn) {
  const ParameterSets params = shortParams();
  Match match(params, settingsWith({}));
  stepToKickOff(match);
  for (int i = 0; i < 50 && !match.referee().isPlayOn(); ++i) {
    match.step();
  }
  ASSERT_TRUE(match.referee().isPlayOn());
  EXPECT_EQ(match.changePlayerType(zanto::LEFT, 9, 15), TypeChangeRules::Verdict::WhilePlayOn);
  EXPECT_EQ(match.judgeFreeform("hello", 0), FreeformRules::Verdict::WhilePlayOn);
}

// Steps until the referee says the text; false when it never comes.
bool stepUntil(Match &match, const std::string &until) {
  for (int i = 0; i < 1000 && !match.referee().over(); ++i) {
    const StepEvents events = match.step();
    for (const std::string &text : events.referee_texts) {
      if (text == until) {
        return true;
      }
    }
  }
  return false;
}

int tiredestFieldPlayer(const World &world, zanto::Side side) {
  int tiredest = 2;
  for (int unum = 3; unum <= World::TEAM_SIZE; ++unum) {
    if (world.player(side, unum).stamina < world.player(side, tiredest).stamina) {
      tiredest = unum;
    }
  }
  return tiredest;
}

TEST(Match, PlayersRestInStoppedStepsAndSubstitutionsRefreshAndCount) {
  ParameterSets params = shortParams();
  std::string error;
  params.set("half_time", "10", error);        // 100 cycles per half
  params.set("kick_off_wait", "10", error);    // steps at one cycle before each kick-off
  params.set("recover_dec_thr", "0.9", error); // recovery falls in the first half
  Match match(params, settingsWith({}));
  stepToKickOff(match);
  ASSERT_TRUE(stepUntil(match, "half_time"));
  const World &world = match.world();
  const long cycle = match.referee().cycle();

  // The clock stands, the tired rest: stamina comes back from the capacity.
  const int tired = tiredestFieldPlayer(world, zanto::LEFT);
  const PlayerState before = world.player(zanto::LEFT, tired);
  ASSERT_LT(before.recovery, 1.0);
  match.step();
  const PlayerState &player = world.player(zanto::LEFT, tired);
  EXPECT_EQ(match.referee().cycle(), cycle);
  EXPECT_GT(player.stamina, before.stamina);
  EXPECT_NEAR(before.capacity - player.capacity, player.stamina - before.stamina, 1e-9);
  EXPECT_LE(player.recovery, before.recovery);

  // A substitution refreshes the player and is recorded with its values before.
  const PlayerState resting = player;
  ASSERT_EQ(match.changePlayerType(zanto::LEFT, tired, 11), TypeChangeRules::Verdict::Accepted);
  EXPECT_DOUBLE_EQ(player.stamina, 8000.0);
  EXPECT_DOUBLE_EQ(player.recovery, 1.0);
  EXPECT_DOUBLE_EQ(player.effort, world.types()[11].effort_max);
  EXPECT_DOUBLE_EQ(player.capacity, 130600.0);
  ASSERT_EQ(match.substitutions().size(), 1u);
  const Substitution &made = match.substitutions()[0];
  EXPECT_EQ(made.cycle, cycle);
  EXPECT_EQ(made.unum, tired);
  EXPECT_EQ(made.from_type, resting.type);
  EXPECT_EQ(made.to_type, 11);
  EXPECT_EQ(made.stamina, resting.stamina);
  EXPECT_EQ(made.recovery, resting.recovery);
  EXPECT_EQ(made.capacity, resting.capacity);

  // The kick-off rule's types are used: left 9 got type 8 there.
  const int other = tired == 10 ? 2 : 10;
  EXPECT_EQ(match.changePlayerType(zanto::LEFT, other, 8),
            TypeChangeRules::Verdict::NoneLeftOfType);
  EXPECT_EQ(match.changePlayerType(zanto::LEFT, other, 12), TypeChangeRules::Verdict::Accepted);
  EXPECT_EQ(match.changePlayerType(zanto::LEFT, other, 12), TypeChangeRules::Verdict::Accepted);
  // subs_max 3: the same player changed to its type again was the third.
  EXPECT_EQ(match.changePlayerType(zanto::LEFT, other, 13), TypeChangeRules::Verdict::NoSubsLeft);
  EXPECT_EQ(match.changePlayerType(zanto::RIGHT, 5, 13), TypeChangeRules::Verdict::Accepted);
  EXPECT_EQ(match.substitutions().size(), 4u);

  ASSERT_TRUE(stepUntil(match, "time_over"));
  EXPECT_EQ(match.changePlayerType(zanto::RIGHT, 6, 14), TypeChangeRules::Verdict::WhilePlayOn);
}

TEST(Match, AGameRunsToTimeOverWithMovingPlayers) {
  const ParameterSets params = shortParams();
  Match match(params, settingsWith({}));
  match.begin();
  std::vector<std::string> texts;
  double moved = 0.0;
  for (int i = 0; i < 500 && !match.referee().over(); ++i) {
    const Vec2 before = match.world().player(zanto::RIGHT, 7).pos;
    const StepEvents events = match.step();
    texts.insert(texts.end(), events.referee_texts.begin(), events.referee_texts.end());
    moved += match.world().player(zanto::RIGHT, 7).pos.distance(before);
  }
  ASSERT_TRUE(match.referee().over());
  EXPECT_EQ(match.referee().cycle(), 40);
  EXPECT_EQ(texts.back(), "time_over");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "half_time"), texts.end());
  EXPECT_GT(moved, 5.0);
  EXPECT_TRUE(match.step().referee_texts.empty());
}

// A 2 x 200-cycle game: with players_tire the players dash at full power
// whatever their stamina, so that in each half the busiest field players'
// recovery falls below 1 well before its end; without it they spare
// themselves and never lose any recovery.
TEST(Match, PlayersThatTireLoseRecoveryInEachHalf) {
  ParameterSets params;
  std::string error;
  params.set("half_time", "20", error);
  params.set("kick_off_wait", "30", error);
  for (const bool tire : {false, true}) {
    MatchSettings settings = settingsWith({});
    settings.players_tire = tire;
    Match match(params, settings);
    match.begin();
    // Per half: the first cycle with a tired field player, and how many tired.
    long first_tired[2] = {-1, -1};
    int tired[2] = {0, 0};
    bool counted[2][World::PLAYER_COUNT] = {};
    bool full_power = true;
    for (int i = 0; i < 1000 && !match.referee().over(); ++i) {
      const StepEvents events = match.step();
      for (const Action &action : events.actions) {
        full_power = full_power && (action.kind != Action::Dash || action.power == 100.0);
      }
      const long cycle = match.referee().cycle();
      const int half = cycle <= 200 ? 0 : 1;
      for (std::size_t k = 0; k < match.world().players().size(); ++k) {
        const PlayerState &player = match.world().players()[k];
        if (player.goalie() || player.recovery >= 1.0 || counted[half][k]) {
          continue;
        }
        counted[half][k] = true;
        ++tired[half];
        if (first_tired[half] < 0) {
          first_tired[half] = cycle;
        }
      }
    }
    ASSERT_TRUE(match.referee().over());
    EXPECT_EQ(match.referee().cycle(), 400);
    EXPECT_EQ(full_power, tire);
    if (!tire) {
      EXPECT_EQ(tired[0] + tired[1], 0);
      continue;
    }
    // Dashing every cycle at 100 against 45 recovered, stamina needs about
    // 100 cycles to fall from 8000 to recover_dec_thr x 8000.
    EXPECT_GE(tired[0], 3);
    EXPECT_GE(tired[1], 3);
    EXPECT_GT(first_tired[0], 90);
    EXPECT_LT(first_tired[0], 140);
    EXPECT_GT(first_tired[1], 290);
    EXPECT_LT(first_tired[1], 340);
  }
}

} // namespace
} // namespace practice
