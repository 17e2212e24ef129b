/*
 * Checks the referee of the practice simulation by driving it by hand against a small noiseless
 * World. When the clock stands, the helpers call standStep; otherwise they call World::step and
 * then judgeStep with the indices of the players who kicked. They then compare the texts the
 * referee announces with the cycle, half, score and player state. The test shortGame settings keep
 * each trace short: halves of 10 cycles, three standing steps before a kick-off, two after a goal
 * and a drop ball after 5 cycles.
 */
#include "practice/simulation/referee.h"

#include <gtest/gtest.h>

namespace practice {
namespace {

// Builds a world without noise from one heterogeneous type, so positions and stamina come out the
// same on every run.
World restingWorld() {
  PhysicsParams physics;
  physics.noise = false;
  HeteroType type;
  type.player_decay = 0.4;
  type.player_size = 0.3;
  type.kickable_margin = 0.7;
  return World(physics, {type}, 1);
}

// With these numbers, regular time ends at cycle 10 and 20, each kick-off is announced on the
// third standing step, and an untaken kick-off becomes a drop ball after 5 running cycles.
RefereeSettings shortGame() {
  RefereeSettings settings;
  settings.half_cycles = 10;
  settings.halves = 2;
  settings.kick_off_wait = 3;
  settings.goal_wait = 2;
  settings.drop_ball_time = 5;
  return settings;
}

// Runs steps with nobody acting; collects the referee's texts.
std::vector<std::string> run(Referee &referee, World &world, int steps) {
  // This helper never calls World::standStep, unlike runUntil, so the world only changes on
  // running cycles.
  std::vector<std::string> texts;
  // The loop stops early once the referee is over, so a large step count such as 100 just runs the
  // game to its end.
  for (int i = 0; i < steps && !referee.over(); ++i) {
    if (referee.clockStands()) {
      referee.standStep(world, texts);
    } else {
      // Every player is given a default Action, so nobody moves or kicks.
      world.step(std::vector<Action>(World::PLAYER_COUNT));
      referee.judgeStep(world, {}, texts);
    }
  }
  return texts;
}

TEST(Referee, ClockStandsBeforeKickOffThenRunsThroughBothHalves) {
  World world = restingWorld();
  Referee referee(shortGame());
  referee.begin();
  // Right after begin the clock stands, so the first steps go to standStep and the cycle does not
  // advance.
  EXPECT_TRUE(referee.clockStands());
  std::vector<std::string> texts = run(referee, world, 2);
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(referee.cycle(), 0);
  // The third standing step (kick_off_wait = 3) announces the kick-off; the cycle is still 0.
  texts = run(referee, world, 1);
  EXPECT_EQ(texts, std::vector<std::string>{"kick_off_l"});
  EXPECT_EQ(referee.cycle(), 0);
  EXPECT_TRUE(referee.kickedOff());

  // Nobody kicks: the kick-off becomes a drop ball after drop_ball_time.
  texts = run(referee, world, 10);
  // The drop ball comes after 5 idle running cycles, and half_time comes at cycle 10, followed at
  // once by before_kick_off.
  EXPECT_EQ(texts, (std::vector<std::string>{"drop_ball", "half_time", "before_kick_off"}));
  EXPECT_EQ(referee.cycle(), 10);
  // The second half's kick-off goes to the right side and again takes three standing steps.
  texts = run(referee, world, 3);
  EXPECT_EQ(texts, std::vector<std::string>{"kick_off_r"});
  EXPECT_EQ(referee.cycle(), 10);
  texts = run(referee, world, 100);
  // The second drop ball happens in the same way, and the game ends at cycle 20 because 2 halves
  // of 10 cycles were played.
  EXPECT_EQ(texts, (std::vector<std::string>{"drop_ball", "time_over"}));
  EXPECT_EQ(referee.cycle(), 20);
  EXPECT_TRUE(referee.over());
}

// Runs until the referee says the text, with left 9 dashing whenever the
// clock runs; false when it never comes.
bool runUntil(Referee &referee, World &world, const std::string &until) {
  std::vector<Action> actions(World::PLAYER_COUNT);
  // Left player 9 dashes at 100 on every running cycle, so its stamina and recovery fall during
  // play.
  actions[World::indexOf(zanto::LEFT, 9)] = Action::dash(100.0);
  for (int i = 0; i < 200 && !referee.over(); ++i) {
    std::vector<std::string> texts;
    if (referee.clockStands()) {
      // Unlike run, this helper also lets the world take its standing step, which is where
      // kick-offs refresh player state.
      world.standStep();
      referee.standStep(world, texts);
    } else {
      world.step(actions);
      referee.judgeStep(world, {}, texts);
    }
    for (const std::string &text : texts) {
      if (text == until) {
        return true;
      }
    }
  }
  return false;
}

TEST(Referee, ALevelScoreBringsExtraHalvesWhoseKickOffsOnlyRefreshTheCapacity) {
  PhysicsParams physics;
  physics.noise = false;
  // A stamina_max of 500 is low enough that the refresh checks below can see a difference after a
  // few dashes.
  physics.stamina_max = 500.0; // so that a few dashes tire
  HeteroType type;
  type.player_decay = 0.4;
  type.player_size = 0.3;
  type.stamina_inc_max = 45.0;
  type.effort_max = 1.0;
  type.effort_min = 0.6;
  World world(physics, {type}, 1);
  RefereeSettings settings = shortGame();
  // Two extra halves of 4 cycles each follow a level score, so the game can end at 20 + 4 + 4 =
  // 28.
  settings.extra_halves = 2;
  settings.extra_half_cycles = 4;
  Referee referee(settings);
  referee.begin();
  const PlayerState &nine = world.player(zanto::LEFT, 9);

  ASSERT_TRUE(runUntil(referee, world, "half_time"));
  // Recovery below 1 at half_time shows that the break itself restores nothing.
  EXPECT_LT(nine.recovery, 1.0); // no refresh at half time itself
  // The second kick-off refreshes everything.
  ASSERT_TRUE(runUntil(referee, world, "kick_off_r"));
  EXPECT_DOUBLE_EQ(nine.stamina, 500.0);
  EXPECT_DOUBLE_EQ(nine.recovery, 1.0);
  // At the second regular kick-off, stamina, recovery and capacity are all back to their maxima.
  EXPECT_DOUBLE_EQ(nine.capacity, physics.stamina_capacity);

  // The score is still 0 - 0 at cycle 20, so time is extended instead of ending.
  ASSERT_TRUE(runUntil(referee, world, "time_extended"));
  EXPECT_EQ(referee.cycle(), 20);
  ASSERT_TRUE(runUntil(referee, world, "kick_off_l"));
  // The kick-off of the first extra half leaves stamina and recovery where play left them and
  // restores only the capacity.
  EXPECT_LT(nine.stamina, 500.0);
  EXPECT_LT(nine.recovery, 1.0);
  EXPECT_DOUBLE_EQ(nine.capacity, physics.stamina_capacity);
  EXPECT_EQ(referee.half(), 3);

  ASSERT_TRUE(runUntil(referee, world, "half_time"));
  // Extra halves are 4 cycles long: the third half ends at 20 + 4 = 24 and the fourth at 28.
  EXPECT_EQ(referee.cycle(), 24);
  ASSERT_TRUE(runUntil(referee, world, "time_over"));
  EXPECT_EQ(referee.cycle(), 28);
  EXPECT_EQ(referee.half(), 4);
}

TEST(Referee, NoExtraHalvesAfterADecidedGame) {
  World world = restingWorld();
  RefereeSettings settings = shortGame();
  settings.extra_halves = 2;
  Referee referee(settings);
  referee.begin();
  ASSERT_TRUE(runUntil(referee, world, "kick_off_r"));
  std::vector<std::string> texts;
  // The taker's kick turns the kick-off into play on, so the next kick judged below counts as a
  // normal kick.
  referee.judgeStep(world, {referee.taker()}, texts);
  world.placeBall(Vec2(-53.0, 0.0));
  // The ball at x = -53, y = 0 is in the left goal, and right 9 was the last to kick it, so the
  // right side scores.
  referee.judgeStep(world, {World::indexOf(zanto::RIGHT, 9)}, texts);
  ASSERT_EQ(referee.score(zanto::RIGHT), 1);
  ASSERT_TRUE(runUntil(referee, world, "time_over"));
  // With a 1 - 0 score, the game ends at cycle 20 and no extra halves are played.
  EXPECT_EQ(referee.cycle(), 20);
}

TEST(Referee, TakersKickStartsPlayOnAndOnlyTheTakerMayKick) {
  World world = restingWorld();
  Referee referee(shortGame());
  referee.begin();
  run(referee, world, 3);
  const int taker = referee.taker();
  // After kick_off_l the taker is left 11.
  EXPECT_EQ(taker, World::indexOf(zanto::LEFT, 11));
  // Until the taker kicks, everyone else is refused, including players of the other side.
  EXPECT_TRUE(referee.mayKick(taker));
  EXPECT_FALSE(referee.mayKick(World::indexOf(zanto::LEFT, 10)));
  EXPECT_FALSE(referee.mayKick(World::indexOf(zanto::RIGHT, 11)));
  std::vector<std::string> texts;
  referee.judgeStep(world, {taker}, texts);
  EXPECT_EQ(texts, std::vector<std::string>{"play_on"});
  EXPECT_TRUE(referee.isPlayOn());
  // A single judged kick switches to play_on, and any player may kick from then on.
  EXPECT_EQ(referee.playOnStart(), 1);
  EXPECT_TRUE(referee.mayKick(World::indexOf(zanto::RIGHT, 5)));
}

// Gives the ball's position past a line, the side of the last kicker, the expected announcement
// and where the referee should put the ball.
struct OutCase {
  Vec2 ball;
  zanto::Side last_kicker;
  std::string text;
  Vec2 placed;
};

TEST(Referee, BallsOutOfPlayGiveTheRightSetPlay) {
  // Balls past a touch line go back to y = ±34 for the side that did not kick last. Balls past a
  // goal line outside the goal give a goal kick when the defending side's opponent kicked last, or
  // a corner when the defender did. Balls near y = 0 on a goal line score for the side attacking
  // that goal, whoever kicked.
  const OutCase cases[] = {
      {{10.0, 34.5}, zanto::LEFT, "kick_in_r", {10.0, 34.0}},
      {{-20.0, -35.0}, zanto::RIGHT, "kick_in_l", {-20.0, -34.0}},
      {{53.0, 20.0}, zanto::LEFT, "goal_kick_r", {47.0, 9.16}},
      {{53.0, -20.0}, zanto::RIGHT, "corner_kick_l", {52.5, -34.0}},
      {{-53.0, 20.0}, zanto::LEFT, "corner_kick_r", {-52.5, 34.0}},
      {{53.0, 3.0}, zanto::LEFT, "goal_l_1", {53.0, 3.0}},
      {{-53.0, -3.0}, zanto::LEFT, "goal_r_1", {-53.0, -3.0}},
  };
  for (const OutCase &c : cases) {
    // Every case starts from a fresh world and referee, so an earlier goal or set play cannot leak
    // into the next case.
    World world = restingWorld();
    Referee referee(shortGame());
    referee.begin();
    run(referee, world, 3);
    std::vector<std::string> texts;
    referee.judgeStep(world, {referee.taker()}, texts); // play on
    world.placeBall(c.ball);
    // The play_on text from the previous judgeStep is cleared, so exactly one announcement is
    // checked.
    texts.clear();
    const int kicker = World::indexOf(c.last_kicker, 5);
    referee.judgeStep(world, {kicker}, texts);
    ASSERT_EQ(texts.size(), 1u) << c.text;
    EXPECT_EQ(texts[0], c.text);
    EXPECT_DOUBLE_EQ(world.ball().pos.x, c.placed.x) << c.text;
    EXPECT_DOUBLE_EQ(world.ball().pos.y, c.placed.y) << c.text;
    // Whatever the set play, the ball is left at rest.
    EXPECT_EQ(world.ball().vel.length(), 0.0);
  }
}

TEST(Referee, AfterAGoalTheClockStandsAndTheOtherTeamKicksOff) {
  World world = restingWorld();
  Referee referee(shortGame());
  referee.begin();
  run(referee, world, 3);
  std::vector<std::string> texts;
  referee.judgeStep(world, {referee.taker()}, texts);
  world.placeBall(Vec2(53.0, 0.0));
  texts.clear();
  referee.judgeStep(world, {World::indexOf(zanto::LEFT, 9)}, texts);
  EXPECT_EQ(texts, std::vector<std::string>{"goal_l_1"});
  EXPECT_EQ(referee.score(zanto::LEFT), 1);
  // After a goal the clock stands, and two standing steps (goal_wait = 2) bring the other side's
  // kick-off without the cycle advancing.
  EXPECT_TRUE(referee.clockStands());
  const long cycle = referee.cycle();
  texts = run(referee, world, 2);
  EXPECT_EQ(texts, std::vector<std::string>{"kick_off_r"});
  EXPECT_EQ(referee.cycle(), cycle);
  // The kick-off puts the ball back on the centre line.
  EXPECT_DOUBLE_EQ(world.ball().pos.x, 0.0);
}

} // namespace
} // namespace practice
