#include "practice/simulation/world.h"

#include <algorithm>
#include <cmath>

namespace practice {

namespace {

// Noise stays a hair inside the announced bound, so that after printing with
// six significant digits an observer's check against player_rand or
// ball_rand still holds.
constexpr double NOISE_BOUND = 0.999;

// Kick-off positions of the left team (the right team's are mirrored).
const Vec2 FORMATION[World::TEAM_SIZE] = {{-48.38, -1.34}, {-37.46, -21.89}, {-35.61, -5.22},
                                          {-35.51, 5.67},  {-37.34, 20.3},   {-21.61, -15.51},
                                          {-22.79, 1.23},  {-22.23, 16.63},  {-6.96, -15.05},
                                          {-7.21, 13.73},  {-1.0, -1.51}};
// Players a team does not field stand this far beyond the touch line, and further.
constexpr double OFF_PITCH_Y = 50.0;
// Player 11 of the team that does not kick off waits outside the centre circle.
const Vec2 WAITING_FORWARD{-9.37, -1.25};

double clampValue(double v, double lo, double hi) {
  return std::min(std::max(v, lo), hi);
}

/// The unit vector from one point to another; along x when they coincide.
Vec2 unitFrom(const Vec2 &from, const Vec2 &to) {
  const Vec2 gap = to - from;
  const double length = gap.length();
  return length > 0.0 ? gap * (1.0 / length) : Vec2(1.0, 0.0);
}

// A bumped player bounces back with a tenth of its speed, once per round of
// the collision loop in which it still overlaps someone.
constexpr double BOUNCE_FACTOR = -0.1;
constexpr int COLLISION_ROUNDS = 10;
// Objects moved apart end up touching, up to the rounding: that is no overlap.
constexpr double TOUCHING = 1e-9;

} // namespace

World::World(const PhysicsParams &physics, std::vector<HeteroType> types, unsigned noise_seed)
    : physics_(physics), stamina_(physics_), types_(std::move(types)), random_(noise_seed) {
  if (types_.empty()) {
    types_.push_back(HeteroType());
  }
  for (zanto::Side side : {zanto::LEFT, zanto::RIGHT}) {
    for (int unum = 1; unum <= TEAM_SIZE; ++unum) {
      PlayerState player;
      player.side = side;
      player.unum = unum;
      players_.push_back(player);
    }
  }
  refreshStamina();
  lineUp(zanto::LEFT);
}

void World::fieldPlayers(int per_team) {
  players_per_team_ = std::max(1, std::min(per_team, TEAM_SIZE));
  lineUp(zanto::LEFT);
}

int World::indexOf(zanto::Side side, int unum) {
  return (side == zanto::LEFT ? 0 : TEAM_SIZE) + (unum - 1);
}

const PlayerState &World::player(zanto::Side side, int unum) const {
  return players_[indexOf(side, unum)];
}

const HeteroType &World::typeOf(const PlayerState &player) const {
  const bool known = player.type >= 0 && player.type < static_cast<int>(types_.size());
  return types_[known ? player.type : 0];
}

double World::kickableRadius(const PlayerState &player) const {
  const HeteroType &type = typeOf(player);
  return type.player_size + type.kickable_margin + physics_.ball_size;
}

std::vector<int> World::step(const std::vector<Action> &actions) {
  std::vector<int> kickers;
  for (std::size_t i = 0; i < players_.size() && i < actions.size(); ++i) {
    PlayerState &player = players_[i];
    const Action &action = isOnField(player) ? actions[i] : Action();
    switch (action.kind) {
    case Action::Turn:
      turn(player, action.angle);
      break;
    case Action::Dash:
      dash(player, action.power, action.angle);
      break;
    case Action::Kick:
      if (kick(player, action.power, action.angle)) {
        kickers.push_back(static_cast<int>(i));
      }
      break;
    case Action::None:
      break;
    }
    stamina_.endStep(player, typeOf(player));
  }

  ball_.vel += noise(ball_.vel, physics_.ball_rand);
  ball_.pos += ball_.vel;
  ball_.vel = ball_.vel * physics_.ball_decay;
  for (PlayerState &player : players_) {
    player.vel += noise(player.vel, physics_.player_rand);
    player.pos += player.vel;
    player.vel = player.vel * typeOf(player).player_decay;
  }
  resolveOverlaps();
  return kickers;
}

void World::resolveOverlaps() {
  // As on the real server, every round in which a player still overlaps
  // someone or the ball turns its velocity back to a tenth, so a player in a
  // crowd may bounce several times in one step.
  std::vector<bool> bumped(players_.size(), false);
  for (int round = 0; round < COLLISION_ROUNDS; ++round) {
    std::fill(bumped.begin(), bumped.end(), false);
    bool any = false;
    for (std::size_t i = 0; i < players_.size(); ++i) {
      for (std::size_t j = i + 1; j < players_.size(); ++j) {
        if (isOnField(players_[i]) && isOnField(players_[j]) &&
            separatePlayers(players_[i], players_[j])) {
          bumped[i] = true;
          bumped[j] = true;
        }
      }
    }
    for (std::size_t i = 0; i < players_.size(); ++i) {
      if (separateFromBall(players_[i])) {
        bumped[i] = true;
      }
      if (bumped[i]) {
        players_[i].vel = players_[i].vel * BOUNCE_FACTOR;
        any = true;
      }
    }
    if (!any) {
      return;
    }
  }
}

bool World::separatePlayers(PlayerState &first, PlayerState &second) const {
  const double reach = typeOf(first).player_size + typeOf(second).player_size;
  const double distance = first.pos.distance(second.pos);
  if (distance >= reach - TOUCHING) {
    return false;
  }
  // Both give way by half the overlap, along the line between them.
  const Vec2 push = unitFrom(first.pos, second.pos) * (0.5 * (reach - distance));
  first.pos -= push;
  second.pos += push;
  return true;
}

bool World::separateFromBall(PlayerState &player) const {
  const double reach = typeOf(player).player_size + physics_.ball_size;
  const double distance = player.pos.distance(ball_.pos);
  if (distance >= reach - TOUCHING) {
    return false;
  }
  player.pos += unitFrom(ball_.pos, player.pos) * (reach - distance);
  return true;
}

void World::turn(PlayerState &player, double moment) {
  const double clamped = clampValue(moment, physics_.minmoment, physics_.maxmoment);
  const double inertia = typeOf(player).inertia_moment;
  player.body = normalizeDegrees(player.body + clamped / (1.0 + inertia * player.vel.length()));
}

void World::dash(PlayerState &player, double power, double direction) {
  const HeteroType &type = typeOf(player);
  const double used = stamina_.spendOnDash(player, type, power);
  const double dir = dashDirection(direction);
  double accel = used * type.dash_power_rate * player.effort * dashRate(dir);
  if (player.pos.y < 0.0) {
    const double slowness = player.side == zanto::LEFT ? physics_.slowness_on_top_for_left_team
                                                       : physics_.slowness_on_top_for_right_team;
    accel /= slowness > 0.0 ? slowness : 1.0;
  }
  player.vel += polar(accel, player.body + dir);
  const double speed = player.vel.length();
  if (speed > type.player_speed_max) {
    player.vel = player.vel * (type.player_speed_max / speed);
  }
}

double World::dashDirection(double direction) const {
  double dir =
      clampValue(normalizeDegrees(direction), physics_.min_dash_angle, physics_.max_dash_angle);
  if (physics_.dash_angle_step > 0.0) {
    dir = physics_.dash_angle_step * std::round(dir / physics_.dash_angle_step);
  }
  return dir;
}

double World::dashRate(double dir) const {
  const double angle = std::fabs(normalizeDegrees(dir));
  if (angle > 90.0) {
    const double past_side = (angle - 90.0) / 90.0;
    return physics_.side_dash_rate +
           (physics_.back_dash_rate - physics_.side_dash_rate) * past_side;
  }
  return 1.0 + (physics_.side_dash_rate - 1.0) * (angle / 90.0);
}

bool World::kick(const PlayerState &player, double power, double direction) {
  const Vec2 to_ball = ball_.pos - player.pos;
  const double distance = to_ball.length();
  if (distance > kickableRadius(player)) {
    return false;
  }
  const HeteroType &type = typeOf(player);
  const double gap = std::max(0.0, distance - type.player_size - physics_.ball_size);
  const double dir_diff = std::fabs(normalizeDegrees(directionDeg(to_ball) - player.body));
  const double clamped = clampValue(power, 0.0, physics_.maxpower);
  // The farther the ball and the more it lies off the body's direction, the weaker the kick.
  const double gap_share = type.kickable_margin > 0.0 ? gap / type.kickable_margin : 0.0;
  const double rate = physics_.kick_power_rate * (1.0 - 0.25 * dir_diff / 180.0 - 0.25 * gap_share);
  double accel = clamped * std::max(0.0, rate);
  accel = std::min(accel, physics_.ball_accel_max);
  ball_.vel += polar(accel, player.body + direction);
  const double speed = ball_.vel.length();
  if (speed > physics_.ball_speed_max) {
    ball_.vel = ball_.vel * (physics_.ball_speed_max / speed);
  }
  return true;
}

void World::standStep() {
  for (PlayerState &player : players_) {
    stamina_.endStep(player, typeOf(player));
  }
}

Vec2 World::noise(const Vec2 &vel, double rand) {
  if (!physics_.noise || rand <= 0.0) {
    return Vec2();
  }
  const double range = NOISE_BOUND * rand * vel.length();
  // Drawn one after the other: a call's arguments may be evaluated in any
  // order, and a seeded game must be the same whatever the compiler.
  const double x = random_.uniform(-range, range);
  const double y = random_.uniform(-range, range);
  return Vec2(x, y);
}

void World::setPlayerType(zanto::Side side, int unum, int type) {
  if (unum < 1 || unum > TEAM_SIZE || type < 0 || type >= static_cast<int>(types_.size())) {
    return;
  }
  PlayerState &player = players_[indexOf(side, unum)];
  player.type = type;
  player.effort = std::min(player.effort, typeOf(player).effort_max);
}

void World::substitute(zanto::Side side, int unum, int type) {
  if (unum < 1 || unum > TEAM_SIZE || type < 0 || type >= static_cast<int>(types_.size())) {
    return;
  }
  PlayerState &player = players_[indexOf(side, unum)];
  player.type = type;
  stamina_.refresh(player, typeOf(player));
}

void World::lineUp(zanto::Side kick_off_side) {
  for (PlayerState &player : players_) {
    Vec2 spot = FORMATION[player.unum - 1];
    if (player.unum == TEAM_SIZE && player.side != kick_off_side) {
      spot = WAITING_FORWARD;
    }
    if (!isOnField(player)) {
      // Beyond the touch line, where neither ball nor player comes.
      spot.y = -(OFF_PITCH_Y + player.unum);
    }
    const bool left = player.side == zanto::LEFT;
    player.pos = left ? spot : Vec2(-spot.x, -spot.y);
    player.vel = Vec2();
    player.body = left ? 0.0 : 180.0;
  }
  placeBall(Vec2());
}

void World::placeBall(const Vec2 &pos) {
  ball_.pos = pos;
  ball_.vel = Vec2();
}

void World::refreshStamina() {
  for (PlayerState &player : players_) {
    stamina_.refresh(player, typeOf(player));
  }
}

void World::refreshCapacity() {
  for (PlayerState &player : players_) {
    stamina_.refreshCapacity(player);
  }
}

} // namespace practice
