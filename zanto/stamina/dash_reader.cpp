#include "zanto/stamina/dash_reader.h"

#include <array>
#include <cmath>
#include <optional>

namespace zanto {

namespace {

const double PI = 3.14159265358979323846;
const double DEG_TO_RAD = PI / 180.0;

/// A collision leaves -0.1 of the velocity, before the decay.
const double COLLISION_FACTOR = -0.1;
/// The most rounds of the server's collision loop a step may have.
const int MAX_COLLISION_ROUNDS = 12;
/// How far the collisions of one step move a player apart, most of the time
/// (metres): well within a player's size.
const double SEPARATION_REACH = 0.25;

/// The noise on each coordinate is uniform within player_rand times the
/// speed, so its part along any direction stays within about 1.41 times
/// that; a little more covers the rounding.
const double NOISE_REACH = 1.5;

/// Views print six significant digits: half a unit in the sixth digit of
/// the number, from a ladder of comparisons (no logarithm per coordinate).
double printingError(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude < 1.0) {
    return magnitude < 0.1 ? 5e-8 : 5e-7;
  }
  if (magnitude < 10.0) {
    return 5e-6;
  }
  return magnitude < 100.0 ? 5e-5 : 5e-4 * (1.0 + magnitude / 1000.0);
}

/// Unit vectors of the whole degrees from -180 to 180: the views print the
/// body direction in whole degrees, so the trigonometry is mostly a lookup.
const std::array<Vec2D, 361> WHOLE_DEGREES = [] {
  std::array<Vec2D, 361> units;
  for (int degree = -180; degree <= 180; ++degree) {
    units[degree + 180] = Vec2D(std::cos(degree * DEG_TO_RAD), std::sin(degree * DEG_TO_RAD));
  }
  return units;
}();

Vec2D unitOf(double degrees) {
  if (degrees >= -180.0 && degrees <= 180.0) {
    // Truncation keeps a whole number as it is, and changes any other.
    const int whole = static_cast<int>(degrees);
    if (whole == degrees) {
      return WHOLE_DEGREES[whole + 180];
    }
  }
  return Vec2D(std::cos(degrees * DEG_TO_RAD), std::sin(degrees * DEG_TO_RAD));
}

double norm(const Vec2D &v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

bool finite(const Vec2D &v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

/// True when the shown velocity is the decayed move, within the printing.
bool decayedMove(const Vec2D &moved, const PlayerMotion &before, const PlayerMotion &after,
                 double decay) {
  const double tol_x = printingError(after.vel.x) +
                       decay * (printingError(after.pos.x) + printingError(before.pos.x)) + 1e-9;
  const double tol_y = printingError(after.vel.y) +
                       decay * (printingError(after.pos.y) + printingError(before.pos.y)) + 1e-9;
  return std::fabs(after.vel.x - decay * moved.x) <= tol_x &&
         std::fabs(after.vel.y - decay * moved.y) <= tol_y;
}

} // namespace

DashReading DashReader::read(const PlayerMotion &before, const PlayerMotion &after,
                             const TypeRules &type, Side side) const {
  if (!finite(before.pos) || !finite(before.vel) || !finite(after.pos) || !finite(after.vel) ||
      !std::isfinite(before.body)) {
    return DashReading();
  }
  const double decay = type.player_decay;
  const Vec2D moved = after.pos - before.pos;
  if (moved.x == 0.0 && moved.y == 0.0 && after.vel.x == before.vel.x &&
      after.vel.y == before.vel.y) {
    // Shown exactly as before: held through a stop of play, not pushed.
    DashReading held;
    held.sight = DashSight::Seen;
    return held;
  }
  if (decayedMove(moved, before, after, decay)) {
    const Vec2D undecayed = after.vel * (1.0 / decay);
    const double speed = norm(undecayed);
    DashReading reading = fromMove(undecayed, speed, before, type, side);
    if (reading.sight != DashSight::Hidden &&
        speed >= type.player_speed_max * (1.0 - rules_.rules().player_rand)) {
      reading.sight = DashSight::AtTopSpeed;
    }
    return reading;
  }
  if (after.vel.x == 0.0 && after.vel.y == 0.0) {
    return DashReading(); // put elsewhere by the referee, or bounced beyond the printing
  }
  const std::optional<Vec2D> bounced = bounceUndone(moved, after.vel, type);
  if (!bounced) {
    return DashReading();
  }
  const double speed = norm(*bounced);
  DashReading reading = fromMove(*bounced, speed, before, type, side);
  if (reading.sight != DashSight::Hidden) {
    reading.sight = speed >= type.player_speed_max * (1.0 - rules_.rules().player_rand)
                        ? DashSight::AtTopSpeed
                        : DashSight::Collided;
  }
  return reading;
}

// The server turns a player's velocity back to -0.1 of itself for every
// round of its collision loop in which the player still overlaps someone: in
// a crowd several times in one step. The shown velocity keeps the direction
// of the move before the collisions, and the collisions mostly push a player
// apart only a little, so the fewest rounds whose move lies that little from
// where the player went are the rounds that happened: most bumps are of one
// round, and a move ten times longer and the other way round may fit a
// pushed player nearly as well. A player pushed further than that, pressing
// into a crowd that holds it back, shows nothing of its dash.
std::optional<Vec2D> DashReader::bounceUndone(const Vec2D &moved, const Vec2D &vel,
                                              const TypeRules &type) const {
  const double fastest = type.player_speed_max * (1.0 + NOISE_REACH * rules_.rules().player_rand);
  double factor = COLLISION_FACTOR * type.player_decay;
  for (int rounds = 1; rounds <= MAX_COLLISION_ROUNDS; ++rounds, factor *= COLLISION_FACTOR) {
    const Vec2D undone = vel * (1.0 / factor);
    const double speed = norm(undone);
    if (!std::isfinite(speed) || speed > fastest) {
      break; // every further round only makes it faster
    }
    if (norm(undone - moved) <= SEPARATION_REACH) {
      return undone;
    }
  }
  return std::nullopt;
}

DashReading DashReader::fromMove(const Vec2D &moved, double moved_length,
                                 const PlayerMotion &before, const TypeRules &type,
                                 Side side) const {
  const StaminaRules &rules = rules_.rules();
  const Vec2D push = moved - before.vel;
  const double noise = NOISE_REACH * rules.player_rand * moved_length + 1e-6;
  // The strongest push the type can make, with room for the noise on it.
  const double strongest = type.effort_max * rules.max_dash_power * type.dash_power_rate;
  const double size = norm(push);
  if (!std::isfinite(size) || size > strongest + noise) {
    return DashReading();
  }
  const Vec2D body = unitOf(before.body);
  const double along = push.x * body.x + push.y * body.y;
  const double across = -push.x * body.y + push.y * body.x;
  double pushed = along;
  double dir_rate = 1.0;
  if (std::fabs(across) > noise && size > noise) {
    // Clearly off the body line: a dash at an angle, pushing less per power.
    const double dir = std::atan2(across, along) / DEG_TO_RAD;
    // The rate is least straight sideways and grows either way from there,
    // so the noise on a sideways push's direction would make it look
    // stronger per power on average: a direction that may be sideways
    // within the noise is taken as sideways.
    const double spread = std::asin(std::min(1.0, noise / size)) / DEG_TO_RAD;
    dir_rate =
        std::fabs(std::fabs(dir) - 90.0) <= spread ? rules_.dirRate(90.0) : rules_.dirRate(dir);
    pushed = size;
  } else if (along < -noise) {
    dir_rate = rules_.dirRate(180.0);
    pushed = -along;
  }
  if (before.pos.y < 0.0) {
    pushed *= side == RIGHT ? rules.slowness_on_top_right : rules.slowness_on_top_left;
  }
  DashReading reading;
  reading.sight = DashSight::Seen;
  reading.effort_power = dir_rate > 0.0 ? pushed / (type.dash_power_rate * dir_rate) : 0.0;
  return reading;
}

} // namespace zanto
