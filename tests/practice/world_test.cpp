/*
 * Checks World's step physics with numbers worked by hand: dash acceleration and the type's decay,
 * the top-speed cap, turns slowed by speed, bounded noise, the kickable radius, ball decay,
 * collisions with the ball and between players, the kick-off line-up, stamina and effort, slowness
 * on the top half, resting steps, substitution and unknown type ids. Most tests use a world
 * without noise, so that positions and velocities come out exact. Actions go in a vector indexed
 * by World::indexOf, one slot per player.
 */
#include "practice/simulation/world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace practice {
namespace {

// Builds a type with the plain server values, so that a test varies only decay and kickable
// margin.
HeteroType typeWith(int id, double decay, double margin) {
  HeteroType type;
  type.id = id;
  type.player_speed_max = 1.05;
  type.stamina_inc_max = 45.0;
  type.player_decay = decay;
  type.inertia_moment = 5.0;
  type.dash_power_rate = 0.006;
  type.player_size = 0.3;
  type.kickable_margin = margin;
  type.extra_stamina = 50.0;
  type.effort_max = 1.0;
  type.effort_min = 0.6;
  return type;
}

// Has type 0 (decay 0.4, margin 0.7), type 1 (decay 0.5, margin 0.9) and seed 7; players start
// with type 0.
World quietWorld() {
  PhysicsParams physics;
  physics.noise = false;
  return World(physics, {typeWith(0, 0.4, 0.7), typeWith(1, 0.5, 0.9)}, 7);
}

// The tests treat a default-constructed Action as doing nothing.
std::vector<Action> idle() {
  return std::vector<Action>(World::PLAYER_COUNT);
}

const int LEFT_NINE = World::indexOf(zanto::LEFT, 9);

TEST(World, DashAcceleratesAlongTheBodyAndVelocityDecaysByTheType) {
  World world = quietWorld();
  // Type 1 decays by 0.5, which makes the halving below easy to see.
  world.setPlayerType(zanto::LEFT, 9, 1);
  const Vec2 start = world.player(zanto::LEFT, 9).pos;
  std::vector<Action> actions = idle();
  actions[LEFT_NINE] = Action::dash(100.0);
  world.step(actions);
  const PlayerState &nine = world.player(zanto::LEFT, 9);
  // accel 100 x 0.006 x effort 1 along body 0; moved by it, then decayed by 0.5.
  EXPECT_NEAR(nine.pos.x - start.x, 0.6, 1e-12);
  // The velocity after the move is 0.6 × 0.5 = 0.3; a step without a dash halves it again to 0.15.
  EXPECT_NEAR(nine.vel.x, 0.3, 1e-12);
  world.step(idle());
  EXPECT_NEAR(world.player(zanto::LEFT, 9).vel.x, 0.15, 1e-12);
}

TEST(World, DashIsCappedAtTheTypesTopSpeed) {
  World world = quietWorld();
  std::vector<Action> actions = idle();
  actions[LEFT_NINE] = Action::dash(100.0);
  for (int i = 0; i < 10; ++i) {
    const Vec2 before = world.player(zanto::LEFT, 9).pos;
    world.step(actions);
    // Ten full dashes would add 0.6 per step to the carried speed, yet no step may move farther
    // than player_speed_max 1.05.
    EXPECT_LE(world.player(zanto::LEFT, 9).pos.distance(before), 1.05 + 1e-9);
  }
}

TEST(World, TurningPlayerDoesNotAccelerate) {
  World world = quietWorld();
  std::vector<Action> actions = idle();
  actions[LEFT_NINE] = Action::dash(100.0);
  world.step(actions);
  const Vec2 vel = world.player(zanto::LEFT, 9).vel;
  actions[LEFT_NINE] = Action::turn(90.0);
  world.step(actions);
  const PlayerState &nine = world.player(zanto::LEFT, 9);
  // A turn adds no acceleration, so the dash's speed only decays by type 0's 0.4 and keeps y at
  // zero.
  EXPECT_NEAR(nine.vel.x, vel.x * 0.4, 1e-12);
  EXPECT_NEAR(nine.vel.y, 0.0, 1e-12);
  // The turn is slowed by the speed: 90 / (1 + 5 x |v|).
  EXPECT_NEAR(nine.body, 90.0 / (1.0 + 5.0 * vel.length()), 1e-9);
}

TEST(World, NoiseStaysWithinTheAnnouncedBoundsOfTheDecayCheck) {
  PhysicsParams physics; // player_rand 0.1, ball_rand 0.05, noise on
  World world(physics, {typeWith(0, 0.4, 0.7)}, 3);
  std::vector<Action> dash = idle();
  dash[LEFT_NINE] = Action::dash(100.0);
  world.step(dash);
  for (int i = 0; i < 200; ++i) {
    const Vec2 before = world.player(zanto::LEFT, 9).vel;
    std::vector<Action> turn = idle();
    turn[LEFT_NINE] = Action::turn(i % 2 == 0 ? 40.0 : -40.0);
    world.step(turn);
    const Vec2 after = world.player(zanto::LEFT, 9).vel;
    // The bound is player_rand 0.1 times the speed before the step. Dividing by the decay 0.4
    // undoes the decay, so what remains is the noise alone.
    const double bound = before.length() * 0.1;
    EXPECT_LE(std::fabs(after.x / 0.4 - before.x), bound);
    EXPECT_LE(std::fabs(after.y / 0.4 - before.y), bound);
    // The speed shrinks by 0.4 per step, so without a dash every 20 steps it would near zero and
    // the bound would test nothing.
    if (i % 20 == 19) {
      world.step(dash); // keep some speed to judge
    }
  }
}

TEST(World, KickReachesOnlyABallWithinTheKickableRadius) {
  World world = quietWorld();
  // Player 11 of the left team waits at (-1, -1.51) next to the ball at the centre.
  const int eleven = World::indexOf(zanto::LEFT, 11);
  const double radius = world.kickableRadius(world.players()[eleven]);
  // The radius is the player size 0.3 plus the margin 0.7 plus the ball's 0.085.
  EXPECT_NEAR(radius, 0.3 + 0.7 + 0.085, 1e-12);
  ASSERT_GT(world.players()[eleven].pos.length(), radius);
  std::vector<Action> actions = idle();
  actions[eleven] = Action::kick(100.0, 0.0);
  // step returns the indices of the players whose kick reached the ball; with the ball out of
  // reach it is empty and the ball stays still.
  EXPECT_TRUE(world.step(actions).empty());
  EXPECT_EQ(world.ball().vel.length(), 0.0);

  world.placeBall(world.players()[eleven].pos + Vec2(radius - 0.01, 0.0));
  const std::vector<int> kickers = world.step(actions);
  ASSERT_EQ(kickers.size(), 1u);
  EXPECT_EQ(kickers[0], eleven);
  EXPECT_GT(world.ball().vel.x, 0.5);
  // The ball's speed after the step cannot exceed 3.0 decayed once by 0.94.
  EXPECT_LE(world.ball().vel.length(), 3.0 * 0.94 + 1e-9);
}

TEST(World, BallDecays) {
  World world = quietWorld();
  const int eleven = World::indexOf(zanto::LEFT, 11);
  world.placeBall(world.players()[eleven].pos + Vec2(0.5, 0.0));
  std::vector<Action> actions = idle();
  actions[eleven] = Action::kick(100.0, 0.0);
  world.step(actions);
  const Vec2 vel = world.ball().vel;
  const Vec2 pos = world.ball().pos;
  world.step(idle());
  // The ball first moves by its velocity, then its velocity decays by 0.94.
  EXPECT_NEAR(world.ball().pos.x, pos.x + vel.x, 1e-12);
  EXPECT_NEAR(world.ball().vel.x, vel.x * 0.94, 1e-12);
}

TEST(World, PlayerOverlappingTheBallIsMovedApartAndBouncesBack) {
  World world = quietWorld();
  std::vector<Action> actions = idle();
  actions[LEFT_NINE] = Action::dash(100.0);
  world.step(actions);
  const PlayerState &nine = world.player(zanto::LEFT, 9);
  const Vec2 vel = nine.vel; // 0.24 along x: moved 0.6, decayed by 0.4
  // The next move ends 0.1 short of a ball placed in the way.
  const Vec2 ball = nine.pos + Vec2(vel.x + 0.1, 0.0);
  world.placeBall(ball);
  world.step(idle());
  // The player is set back to touching distance: its size 0.3 plus the ball's 0.085.
  EXPECT_NEAR(nine.pos.x, ball.x - (0.3 + 0.085), 1e-12);
  // The move's velocity is reversed at a tenth, then decayed by 0.4; for 0.24 this gives −0.0096.
  EXPECT_NEAR(nine.vel.x, -0.1 * 0.4 * vel.x, 1e-12);
  // Only the player is moved apart; the ball keeps its place.
  EXPECT_EQ(world.ball().pos, ball);
}

TEST(World, PlayersRunningIntoEachOtherAreMovedApartAndBounceBack) {
  World world = quietWorld();
  // Left 11 at (-1, -1.51) runs at right 11, who waits at (9.37, 1.25).
  const int runner = World::indexOf(zanto::LEFT, 11);
  const PlayerState &left = world.players()[runner];
  const PlayerState &right = world.player(zanto::RIGHT, 11);
  const Vec2 waiting = right.pos;
  // The unit vector from the runner to the waiting player.
  const Vec2 heading = (waiting - left.pos) * (1.0 / (waiting - left.pos).length());
  std::vector<Action> actions = idle();
  // Turning first points the body at the target, so the dashes that follow run straight at it.
  actions[runner] = Action::turn(directionDeg(waiting - left.pos));
  world.step(actions);
  actions[runner] = Action::dash(100.0);
  int bounces = 0;
  for (int i = 0; i < 20; ++i) {
    world.step(actions);
    // Two players never come closer than twice the player size 0.3.
    EXPECT_GE(left.pos.distance(right.pos), 0.6 - 1e-9);
    // A negative projection on the heading means the runner bounced back. It then touches at
    // exactly 0.6, and its speed is at most a tenth of the capped 1.05.
    if (left.vel.x * heading.x + left.vel.y * heading.y < 0.0) {
      ++bounces;
      EXPECT_NEAR(left.pos.distance(right.pos), 0.6, 1e-9);
      EXPECT_LE(left.vel.length(), 0.1 * 1.05);
    }
  }
  EXPECT_GT(bounces, 0);
  // The waiting player gave way along the runner's line.
  const Vec2 pushed = right.pos - waiting;
  // A positive projection means the waiting player was pushed along the runner's line.
  EXPECT_GT(pushed.x * heading.x + pushed.y * heading.y, 0.0);
}

TEST(World, LineUpPutsTheKickOffForwardAtTheCentre) {
  World world = quietWorld();
  world.lineUp(zanto::RIGHT);
  // The right team kicks off: its number 11 stands within 2 of the centre, and left 11 stays
  // beyond 9.15.
  EXPECT_LT(world.player(zanto::RIGHT, 11).pos.length(), 2.0);
  EXPECT_GT(world.player(zanto::LEFT, 11).pos.length(), 9.15);
  // Body 180 points the right goalkeeper towards negative x.
  EXPECT_DOUBLE_EQ(world.player(zanto::RIGHT, 1).body, 180.0);
  for (const PlayerState &player : world.players()) {
    // Each left player stands at negative x and each right player at positive x.
    EXPECT_EQ(player.side == zanto::LEFT, player.pos.x < 0.0);
  }
}

// A world whose players run out of stamina within a few dashes: stamina_max
// 150, nothing comes back (type 0) or 10 per step (type 1), extra stamina 20.
World tiringWorld() {
  PhysicsParams physics;
  physics.noise = false;
  physics.stamina_max = 150.0;
  HeteroType spent = typeWith(0, 0.4, 0.7);
  spent.stamina_inc_max = 0.0;
  spent.extra_stamina = 20.0;
  HeteroType resting = typeWith(1, 0.4, 0.7);
  resting.stamina_inc_max = 10.0;
  // The effort_max of 0.9 is what substitution must restore below.
  resting.effort_max = 0.9;
  return World(physics, {spent, resting}, 7);
}

TEST(World, ATiredPlayersDashUsesWhatItHasLeftTimesItsEffort) {
  World world = tiringWorld();
  std::vector<Action> actions = idle();
  actions[LEFT_NINE] = Action::dash(100.0);
  // Stamina 150, then 50, then 0 (plus the extra 20); effort falls from the
  // second step's end on (stamina <= 45).
  const double expected[] = {100 * 0.006, 70 * 0.006, 20 * 0.006 * 0.995, 20 * 0.006 * 0.99};
  for (double accel : expected) {
    const double before = world.player(zanto::LEFT, 9).vel.x;
    world.step(actions);
    // Dividing by 0.4 undoes this step's decay; taking away the carried velocity leaves this
    // step's acceleration.
    EXPECT_NEAR(world.player(zanto::LEFT, 9).vel.x / 0.4 - before, accel, 1e-12);
  }
  EXPECT_DOUBLE_EQ(world.player(zanto::LEFT, 9).stamina, 0.0);
  // Recovery loses 0.002 on each of the three steps that end with stamina at or below 45.
  EXPECT_NEAR(world.player(zanto::LEFT, 9).recovery, 1.0 - 3 * 0.002, 1e-12);
}

TEST(World, DashesOnTheTopHalfAreSlowedByTheTeamsSlowness) {
  PhysicsParams physics;
  physics.noise = false;
  // Dashes by players at y < 0 are divided by their team's slowness.
  physics.slowness_on_top_for_left_team = 2.0;
  physics.slowness_on_top_for_right_team = 3.0;
  World world(physics, {typeWith(0, 0.4, 0.7)}, 7);
  std::vector<Action> actions = idle();
  struct Dasher {
    zanto::Side side;
    int unum;
    double accel;
  };
  // Left 6 and right 8 stand at y < 0 at the kick-off, left 8 at y > 0.
  const Dasher dashers[] = {
      {zanto::LEFT, 6, 0.6 / 2}, {zanto::LEFT, 8, 0.6}, {zanto::RIGHT, 8, 0.6 / 3}};
  for (const Dasher &d : dashers) {
    actions[World::indexOf(d.side, d.unum)] = Action::dash(100.0);
  }
  world.step(actions);
  for (const Dasher &d : dashers) {
    // Each speed is the acceleration decayed once by 0.4; left 8 stands at y > 0 and keeps the
    // full 0.6.
    EXPECT_NEAR(world.player(d.side, d.unum).vel.length(), d.accel * 0.4, 1e-12) << d.unum;
  }
}

TEST(World, StandingStepsRestWithoutMovingAndSubstitutionRefreshes) {
  World world = tiringWorld();
  // Type 1 recovers 10 per step.
  world.setPlayerType(zanto::LEFT, 9, 1);
  std::vector<Action> actions = idle();
  actions[LEFT_NINE] = Action::dash(100.0);
  for (int i = 0; i < 3; ++i) {
    world.step(actions);
  }
  const PlayerState tired = world.player(zanto::LEFT, 9);
  ASSERT_LT(tired.stamina, 45.0);
  world.standStep();
  const PlayerState &nine = world.player(zanto::LEFT, 9);
  EXPECT_EQ(nine.pos.x, tired.pos.x);
  // A stand step recovers 10 times the recovery, and the recovery first drops another 0.002
  // because the stamina is still low.
  EXPECT_NEAR(nine.stamina - tired.stamina, 10.0 * (tired.recovery - 0.002), 1e-9);
  // The capacity shrinks by exactly the stamina that was gained.
  EXPECT_NEAR(tired.capacity - nine.capacity, nine.stamina - tired.stamina, 1e-9);

  // Substitution resets stamina to stamina_max 150, recovery to 1, effort to the new type's
  // effort_max 0.9 and capacity to its default.
  world.substitute(zanto::LEFT, 9, 1);
  EXPECT_DOUBLE_EQ(nine.stamina, 150.0);
  EXPECT_DOUBLE_EQ(nine.recovery, 1.0);
  EXPECT_DOUBLE_EQ(nine.effort, 0.9);
  EXPECT_DOUBLE_EQ(nine.capacity, PhysicsParams().stamina_capacity);
}

TEST(World, UnknownTypeIdsAreIgnored) {
  World world = quietWorld();
  // Only types 0 and 1 exist, so type id 5 is ignored, and so is unum 12 because a team has
  // numbers 1 to 11.
  world.setPlayerType(zanto::LEFT, 9, 5);
  world.setPlayerType(zanto::LEFT, 12, 1);
  EXPECT_EQ(world.player(zanto::LEFT, 9).type, 0);
}

} // namespace
} // namespace practice
