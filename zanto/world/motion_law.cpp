#include "zanto/world/motion_law.h"

#include "zanto/rules/player_type.h"
#include "zanto/world/internal/pitch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zanto {

namespace {

/// Covers the sums and products of numbers below a few hundred, whose
/// double rounding stays far below this.
const double ARITHMETIC_SLACK = 1e-9;

const double SQRT2 = std::sqrt(2.0);

/// Half a unit in the sixth significant digit is at most this share of the
/// printed number itself.
const double SIXTH_DIGIT_SHARE = 5e-6;

/// Powers of ten as the compiler reads them, so that a printed power of ten
/// read back compares equal to its entry.
const std::array<double, 41> POWERS_OF_TEN = {
    1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7,
    1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,  1e6,  1e7,
    1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19, 1e20};

/// The rounding of a type's parameter, bounded by its share of the value:
/// looser than printingError by less than a digit, and free of the search.
double parameterError(double value) {
  return SIXTH_DIGIT_SHARE * std::fabs(value);
}

bool isFinite(const Vec2D &v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool onPitch(const Vec2D &pos) {
  return std::fabs(pos.x) <= PITCH_HALF_LENGTH && std::fabs(pos.y) <= PITCH_HALF_WIDTH;
}

} // namespace

// A rate that is not a number or below zero bounds nothing: such noise
// could lengthen any move.
MotionLaw::MotionLaw(double player_rand)
    : noise_rate_(player_rand >= 0.0 ? player_rand : std::numeric_limits<double>::infinity()) {}

double MotionLaw::printingError(double printed) {
  const double magnitude = std::fabs(printed);
  if (magnitude == 0.0) {
    return 0.0; // only an exact zero prints as 0
  }
  // The leading digit's power of ten; the tiny nudge sends a number read
  // back a hair below a power of ten to the larger, safer error.
  const auto above =
      std::upper_bound(POWERS_OF_TEN.begin(), POWERS_OF_TEN.end(), magnitude * (1.0 + 1e-12));
  if (above == POWERS_OF_TEN.begin() || above == POWERS_OF_TEN.end()) {
    return SIXTH_DIGIT_SHARE * magnitude; // outside the table the share still bounds it
  }
  return SIXTH_DIGIT_SHARE * *(above - 1);
}

std::optional<ObservedMove> MotionLaw::observe(const MotionSample &sample) {
  if (!isFinite(sample.from) || !isFinite(sample.to) || !isFinite(sample.vel) ||
      !onPitch(sample.from) || !onPitch(sample.to)) {
    return std::nullopt;
  }
  ObservedMove observed;
  observed.move = sample.to - sample.from;
  observed.move_error = Vec2D(printingError(sample.to.x) + printingError(sample.from.x),
                              printingError(sample.to.y) + printingError(sample.from.y));
  observed.vel = sample.vel;
  observed.vel_error = Vec2D(printingError(sample.vel.x), printingError(sample.vel.y));
  if (std::fabs(observed.move.x) <= observed.move_error.x &&
      std::fabs(observed.move.y) <= observed.move_error.y) {
    return std::nullopt; // a standing player shows nothing of its decay
  }
  // Both positions lie on the pitch, so the squares cannot overflow.
  observed.length =
      std::sqrt(observed.move.x * observed.move.x + observed.move.y * observed.move.y);
  observed.length_error = std::sqrt(observed.move_error.x * observed.move_error.x +
                                    observed.move_error.y * observed.move_error.y);
  return observed;
}

bool MotionLaw::contradicts(const PlayerType &type, const ObservedMove &observed) const {
  return decayContradicts(type.player_decay(), observed) ||
         speedContradicts(type.player_speed_max(), observed);
}

bool MotionLaw::decayContradicts(double decay, const ObservedMove &observed) {
  if (!std::isfinite(decay)) {
    return true; // no server moves a player by such a type
  }
  const double decay_error = parameterError(decay);
  // |vel - decay x move| may reach the rounding of vel, plus decay times the
  // rounding of the move, plus the rounding of decay times the move.
  const auto fits = [&](double move, double move_error, double vel, double vel_error) {
    const double allowed = vel_error + (std::fabs(decay) + decay_error) * move_error +
                           decay_error * std::fabs(move) + ARITHMETIC_SLACK;
    return std::fabs(vel - decay * move) <= allowed;
  };
  return !fits(observed.move.x, observed.move_error.x, observed.vel.x, observed.vel_error.x) ||
         !fits(observed.move.y, observed.move_error.y, observed.vel.y, observed.vel_error.y);
}

bool MotionLaw::looksFree(const ObservedMove &observed) {
  const double length2 = observed.length * observed.length;
  if (!(length2 > 0.0)) {
    return false;
  }
  // The decay that fits best, then whether it fits within the rounding.
  const double decay =
      (observed.vel.x * observed.move.x + observed.vel.y * observed.move.y) / length2;
  return decay > 0.0 && decay < 1.0 && !decayContradicts(decay, observed);
}

bool MotionLaw::speedContradicts(double speed_max, const ObservedMove &observed) const {
  if (!std::isfinite(speed_max) || speed_max <= 0.0) {
    return false; // no cap to hold the move against
  }
  // The noise is drawn per coordinate, each up to the rate times the speed,
  // so it may lengthen the capped velocity by up to sqrt(2) times that.
  const double longest = (speed_max + parameterError(speed_max)) * (1.0 + SQRT2 * noise_rate_) +
                         observed.length_error + ARITHMETIC_SLACK;
  return observed.length > longest;
}

} // namespace zanto
