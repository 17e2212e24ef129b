#include "practice/simulation/player_policy.h"

#include <algorithm>
#include <cmath>

namespace practice {

namespace {

constexpr int CHASERS_PER_TEAM = 2;
constexpr double NEAR_BALL = 7.0; // anybody this close goes for the ball too
constexpr double KICK_CHANCE = 0.85;
constexpr double PASS_CHANCE = 0.35;
constexpr double CLEARANCE_CHANCE = 0.35;
constexpr double STRAY_TURN_CHANCE = 0.05; // a chaser looks around now and then
constexpr double TIRED_STAMINA = 0.35;     // share of stamina_max
// Ball speed per metre of a pass (the ball keeps 94% of its speed each cycle).
constexpr double PASS_SPEED_PER_METRE = 0.07;
constexpr double HOME_RADIUS = 4.0;
constexpr double WANDER_TURN_CHANCE = 0.4;  // a player near its place turns often,
constexpr double WANDER_DASH_CHANCE = 0.45; // dashes now and then, and else drifts
constexpr double TIRING_TURN_CHANCE = 0.15; // a player that tires dashes whenever it does not turn
// A kick usually loses about a fifth of its power to the ball's distance and direction.
constexpr double USUAL_KICK_EFFECT = 0.8;
constexpr double FACING_TOLERANCE = 20.0;
constexpr double RUNNING_SPEED = 0.8;
constexpr double GOAL_X = 52.5;
constexpr double FIELD_MARGIN_X = 51.0;
constexpr double FIELD_MARGIN_Y = 32.5;

// Formation spots of the left team while play goes on (mirrored for the right).
const Vec2 SPOTS[World::TEAM_SIZE] = {{-48.0, 0.0},  {-36.0, -16.0}, {-35.0, -5.0}, {-35.0, 5.0},
                                      {-36.0, 16.0}, {-21.0, -12.0}, {-22.0, 0.0},  {-21.0, 12.0},
                                      {-7.0, -12.0}, {-7.0, 11.0},   {-2.0, 0.0}};

Vec2 attackDirection(zanto::Side side) {
  return Vec2(side == zanto::LEFT ? 1.0 : -1.0, 0.0);
}

} // namespace

std::vector<Action> PlayerPolicy::decide(const World &world, const Referee &referee) {
  cycle_ = referee.cycle();
  const std::vector<int> chasers = chasersOf(world, referee);
  std::vector<Action> actions;
  actions.reserve(world.players().size());
  for (int i = 0; i < static_cast<int>(world.players().size()); ++i) {
    actions.push_back(world.isOnField(world.players()[i]) ? decideFor(world, referee, i, chasers)
                                                          : Action());
  }
  return actions;
}

std::vector<int> PlayerPolicy::chasersOf(const World &world, const Referee &referee) const {
  std::vector<int> chasers;
  if (referee.taker() >= 0) {
    chasers.push_back(referee.taker());
  }
  if (!referee.isPlayOn()) {
    return chasers; // in set plays only the taker goes for the ball
  }
  const Vec2 ball = world.ball().pos;
  for (zanto::Side side : {zanto::LEFT, zanto::RIGHT}) {
    std::vector<std::pair<double, int>> by_distance;
    for (int unum = 2; unum <= world.playersPerTeam(); ++unum) {
      const int index = World::indexOf(side, unum);
      by_distance.emplace_back(world.players()[index].pos.distance(ball), index);
    }
    std::sort(by_distance.begin(), by_distance.end());
    for (std::size_t k = 0; k < by_distance.size(); ++k) {
      if (static_cast<int>(k) < CHASERS_PER_TEAM || by_distance[k].first < NEAR_BALL) {
        chasers.push_back(by_distance[k].second);
      }
    }
  }
  return chasers;
}

Action PlayerPolicy::decideFor(const World &world, const Referee &referee, int index,
                               const std::vector<int> &chasers) {
  const PlayerState &player = world.players()[index];
  const double inertia = world.typeOf(player).inertia_moment;
  // Like careful real players, a tired one only dashes as hard as its
  // stamina recovers; players that tire always dash at the highest power.
  power_cap_ = !players_tire_ && player.stamina < TIRED_STAMINA * world.physics().stamina_max
                   ? world.typeOf(player).stamina_inc_max * player.recovery
                   : world.physics().maxpower;
  const Vec2 ball = world.ball().pos;
  if (referee.mayKick(index) && player.pos.distance(ball) <= world.kickableRadius(player) &&
      random_.chance(KICK_CHANCE)) {
    return kickBall(world, player);
  }
  const bool chasing = std::find(chasers.begin(), chasers.end(), index) != chasers.end();
  if (chasing && !random_.chance(STRAY_TURN_CHANCE)) {
    return approach(player, ballAhead(world, player), inertia, 0.8 * world.kickableRadius(player));
  }
  return wander(player, homeOf(world, player), inertia);
}

Action PlayerPolicy::kickBall(const World &world, const PlayerState &player) {
  const Vec2 goal = attackDirection(player.side) * GOAL_X;
  const double roll = random_.uniform(0.0, 1.0);
  Vec2 target(goal.x, random_.uniform(-15.0, 15.0)); // a shot
  double power = random_.uniform(80.0, 100.0);
  if (roll < PASS_CHANCE) {
    const PlayerState &mate =
        world.player(player.side, random_.integer(2, std::max(2, world.playersPerTeam())));
    target = mate.pos;
    const double rate = world.physics().kick_power_rate * USUAL_KICK_EFFECT;
    power = std::min(100.0, PASS_SPEED_PER_METRE * player.pos.distance(target) / rate);
  } else if (roll < PASS_CHANCE + CLEARANCE_CHANCE) {
    // A clearance to a wing sends many balls out of play.
    target = Vec2(player.pos.x + goal.x * 0.3, random_.chance(0.5) ? 40.0 : -40.0);
  }
  const double spread = random_.uniform(-20.0, 20.0);
  const double direction =
      normalizeDegrees(directionDeg(target - player.pos) + spread - player.body);
  return Action::kick(power, direction);
}

Action PlayerPolicy::approach(const PlayerState &player, const Vec2 &target, double inertia,
                              double reach) {
  const double distance = player.pos.distance(target);
  const double wanted = directionDeg(target - player.pos);
  const double diff = normalizeDegrees(wanted - player.body);
  // Close to the target, any heading that passes within reach will do.
  const double tolerance = std::max(FACING_TOLERANCE, std::atan2(reach, distance) * 180.0 / M_PI);
  if (std::fabs(diff) > tolerance) {
    // The moment that makes the body face the target despite the speed.
    return Action::turn(diff * (1.0 + inertia * player.vel.length()));
  }
  return Action::dash(dashPower(60.0, 100.0));
}

Action PlayerPolicy::wander(const PlayerState &player, const Vec2 &home, double inertia) {
  const bool outside =
      std::fabs(player.pos.x) > FIELD_MARGIN_X || std::fabs(player.pos.y) > FIELD_MARGIN_Y;
  if (outside || player.pos.distance(home) > HOME_RADIUS) {
    return approach(player, home, inertia, 1.0);
  }
  const double roll = random_.uniform(0.0, 1.0);
  if (roll < (players_tire_ ? TIRING_TURN_CHANCE : WANDER_TURN_CHANCE)) {
    const double moment = random_.uniform(30.0, 150.0);
    return Action::turn(random_.chance(0.5) ? moment : -moment);
  }
  if (roll < WANDER_TURN_CHANCE + WANDER_DASH_CHANCE || players_tire_) {
    return Action::dash(dashPower(20.0, 60.0));
  }
  return Action(); // drift
}

double PlayerPolicy::dashPower(double lo, double hi) {
  // Drawn either way, so that the players' other choices stay as they were.
  const double drawn = random_.uniform(lo, hi);
  return players_tire_ ? power_cap_ : std::min(power_cap_, drawn);
}

Vec2 PlayerPolicy::ballAhead(const World &world, const PlayerState &player) const {
  // Where the rolling ball will be when a player at running speed gets there.
  const BallState &ball = world.ball();
  const double cycles = std::min(20.0, player.pos.distance(ball.pos) / RUNNING_SPEED);
  const double decay = world.physics().ball_decay;
  const double travel = decay < 1.0 ? (1.0 - std::pow(decay, cycles)) / (1.0 - decay) : cycles;
  return ball.pos + ball.vel * travel;
}

Vec2 PlayerPolicy::homeOf(const World &world, const PlayerState &player) const {
  const Vec2 ball = world.ball().pos;
  if (player.goalie()) {
    const double goal_x = player.side == zanto::LEFT ? -50.0 : 50.0;
    return Vec2(goal_x, std::clamp(ball.y * 0.2, -6.0, 6.0));
  }
  if (formations_ != nullptr && formations_->plays(player.side)) {
    return formations_->target(player.side, player.unum, cycle_, ball);
  }
  // The formation spot, drawn along with the ball.
  const double sign = player.side == zanto::LEFT ? 1.0 : -1.0;
  const Vec2 &spot = SPOTS[player.unum - 1];
  const double x = sign * (spot.x + 10.0) + 0.6 * ball.x;
  const double y = sign * spot.y + 0.4 * ball.y;
  return Vec2(std::clamp(x, -48.0, 48.0), std::clamp(y, -30.0, 30.0));
}

} // namespace practice
