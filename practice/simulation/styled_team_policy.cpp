#include "practice/simulation/styled_team_policy.h"

#include <algorithm>
#include <cmath>

namespace practice {

namespace {

constexpr double FULL_POWER = 100.0;
constexpr double GOAL_X = 52.5;
/// A swarm player dashes once its body points at the ball within this.
constexpr double FACING_TOLERANCE = 10.0;
/// A backward player turns round now and then.
constexpr double TURN_ROUND_CHANCE = 0.08;
/// Within this of its target a backward player stands still.
constexpr double ARRIVED = 1.0;
/// Players of a backward team who go for the ball.
constexpr int BACKWARD_CHASERS = 2;

int sideIndex(zanto::Side side) {
  return side == zanto::LEFT ? 0 : 1;
}

/// The moment that turns the body by `angle` despite the player's speed.
double momentFor(const World &world, const PlayerState &player, double angle) {
  return angle * (1.0 + world.typeOf(player).inertia_moment * player.vel.length());
}

} // namespace

void StyledTeamPolicy::decide(const World &world, const Referee &referee,
                              std::vector<Action> &actions) {
  const std::vector<PlayerState> &players = world.players();
  for (int i = 0; i < static_cast<int>(players.size()) && i < static_cast<int>(actions.size());
       ++i) {
    const PlayerState &player = players[i];
    if (!world.isOnField(player)) {
      continue;
    }
    switch (styles_[sideIndex(player.side)]) {
    case TeamStyle::Spread:
      break;
    case TeamStyle::Swarm:
      actions[i] = swarm(world, referee, i);
      break;
    case TeamStyle::Backward:
      actions[i] = backward(world, referee, i);
      break;
    }
  }
}

bool StyledTeamPolicy::kickAtGoal(const World &world, const Referee &referee, int index,
                                  Action &action) {
  const PlayerState &player = world.players()[index];
  if (!referee.mayKick(index) ||
      player.pos.distance(world.ball().pos) > world.kickableRadius(player)) {
    return false;
  }
  const Vec2 goal(player.side == zanto::LEFT ? GOAL_X : -GOAL_X, random_.uniform(-6.0, 6.0));
  action =
      Action::kick(FULL_POWER, normalizeDegrees(directionDeg(goal - player.pos) - player.body));
  return true;
}

Action StyledTeamPolicy::swarm(const World &world, const Referee &referee, int index) {
  Action action;
  if (kickAtGoal(world, referee, index, action)) {
    return action;
  }
  const PlayerState &player = world.players()[index];
  const double diff = normalizeDegrees(directionDeg(world.ball().pos - player.pos) - player.body);
  if (std::fabs(diff) > FACING_TOLERANCE) {
    return Action::turn(momentFor(world, player, diff));
  }
  return Action::dash(FULL_POWER);
}

Action StyledTeamPolicy::backward(const World &world, const Referee &referee, int index) {
  Action action;
  if (kickAtGoal(world, referee, index, action)) {
    return action;
  }
  const PlayerState &player = world.players()[index];
  if (random_.chance(TURN_ROUND_CHANCE)) {
    return Action::turn(momentFor(world, player, random_.chance(0.5) ? 180.0 : -180.0));
  }
  const Vec2 target = targetOf(world, player);
  if (player.pos.distance(target) < ARRIVED) {
    return Action();
  }
  // Whichever way it faces, the player runs at the target: backwards when
  // it has its back to it, sideways when it lies to one side.
  const double diff = normalizeDegrees(directionDeg(target - player.pos) - player.body);
  double direction = 0.0;
  if (std::fabs(diff) > 135.0) {
    direction = 180.0;
  } else if (std::fabs(diff) > 45.0) {
    direction = diff > 0.0 ? 90.0 : -90.0;
  }
  return Action::dash(FULL_POWER, direction);
}

Vec2 StyledTeamPolicy::targetOf(const World &world, const PlayerState &player) const {
  const Vec2 ball = world.ball().pos;
  int nearer = 0;
  const double distance = player.pos.distance(ball);
  for (int unum = 2; unum <= world.playersPerTeam(); ++unum) {
    const PlayerState &mate = world.player(player.side, unum);
    if (mate.unum != player.unum && mate.pos.distance(ball) < distance) {
      ++nearer;
    }
  }
  if (!player.goalie() && nearer < BACKWARD_CHASERS) {
    return ball;
  }
  // Places in three rows across the pitch, drawn toward the ball.
  const double sign = player.side == zanto::LEFT ? -1.0 : 1.0;
  const int row = player.goalie() ? 0 : 1 + (player.unum - 2) / 4;
  const int place = player.goalie() ? 0 : (player.unum - 2) % 4;
  const double x = sign * (GOAL_X - 4.0 - 12.0 * row) + 0.4 * ball.x;
  const double y = player.goalie() ? 0.2 * ball.y : -24.0 + 16.0 * place + 0.3 * ball.y;
  return Vec2(std::clamp(x, -48.0, 48.0), std::clamp(y, -30.0, 30.0));
}

} // namespace practice
