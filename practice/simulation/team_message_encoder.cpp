/*
 * Builds the team-message items as short strings over a 74-character alphabet. Each item starts
 * with a letter naming its kind. That letter is followed either by values packed into integers and
 * written as fixed-length base-74 digits, or by single characters for ratios and small numbers.
 * Positions are clamped to the pitch and ball speeds to plus or minus ball_speed_max_ before they
 * are quantized.
 */
#include "practice/simulation/team_message_encoder.h"

#include <algorithm>
#include <cmath>

namespace practice {

namespace {

constexpr int BASE = 74;

std::int64_t nearest(double v) {
  return static_cast<std::int64_t>(std::lrint(v));
}

double clampValue(double v, double lo, double hi) {
  return std::min(std::max(v, lo), hi);
}

/// A ratio from 0 to 1 in one character: the alphabet's 74 values in 73 steps.
char ratioCharacter(double ratio) {
  return TeamMessageEncoder::alphabet()[nearest(73.0 * clampValue(ratio, 0.0, 1.0))];
}

} // namespace

const std::string &TeamMessageEncoder::alphabet() {
  static const std::string ALPHABET =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ().+-*/?<>_";
  return ALPHABET;
}

bool TeamMessageEncoder::inAlphabet(const std::string &text) {
  return text.find_first_not_of(alphabet()) == std::string::npos;
}

// Digits are written most significant first, and the leading digit must hold what is left.
// Otherwise the call fails and out is left unchanged. Example: 75 in two digits gives "11".
bool TeamMessageEncoder::encodeNumber(std::int64_t value, int length, std::string &out) {
  if (value < 0 || length < 1) {
    return false;
  }
  std::string digits(length, '0');
  for (int i = length - 1; i > 0; --i) {
    digits[i] = alphabet()[value % BASE];
    value /= BASE;
  }
  if (value >= BASE) {
    return false;
  }
  digits[0] = alphabet()[value];
  out += digits;
  return true;
}

std::int64_t TeamMessageEncoder::positionBits(const Vec2 &pos) {
  // x becomes 0 to 1023 and y becomes 0 to 511, ten and nine bits. The corner (52.5, 34) gives the
  // largest value, 1023 x 512 + 511 = 524287.
  const std::int64_t xi = nearest((52.5 + clampValue(pos.x, -52.5, 52.5)) * 1023.0 / 105.0);
  const std::int64_t yi = nearest((34.0 + clampValue(pos.y, -34.0, 34.0)) * 511.0 / 68.0);
  return xi * 512 + yi;
}

std::int64_t TeamMessageEncoder::ballBits(const Vec2 &pos, const Vec2 &vel) const {
  const double m = ball_speed_max_;
  const std::int64_t vxi = nearest((m + clampValue(vel.x, -m, m)) * 63.0 / (2.0 * m));
  const std::int64_t vyi = nearest((m + clampValue(vel.y, -m, m)) * 63.0 / (2.0 * m));
  // That makes 31 bits in all, which five base-74 digits can hold because 74^5 exceeds 2^31.
  return (positionBits(pos) * 64 + vxi) * 64 + vyi;
}

std::string TeamMessageEncoder::ballItem(const Vec2 &pos, const Vec2 &vel) const {
  std::string item = "b";
  encodeNumber(ballBits(pos, vel), 5, item);
  return item;
}

std::string TeamMessageEncoder::passItem(int receiver, const Vec2 &point, const Vec2 &ball_pos,
                                         const Vec2 &ball_vel) const {
  std::string item = "p";
  // The receiver takes the low four bits, and the 23 bits fit in four digits because 74^4 exceeds
  // 2^23.
  encodeNumber(positionBits(point) * 16 + std::clamp(receiver, 1, 11), 4, item);
  encodeNumber(ballBits(ball_pos, ball_vel), 5, item);
  return item;
}

std::string TeamMessageEncoder::interceptItem(int number, int cycles) {
  std::string item = "i";
  item += alphabet()[std::clamp(number, 1, 22)];
  item += alphabet()[std::clamp(cycles, 0, BASE - 1)];
  return item;
}

std::string TeamMessageEncoder::staminaItem(double ratio) {
  return std::string("s") + ratioCharacter(ratio);
}

std::string TeamMessageEncoder::recoveryItem(double ratio) {
  return std::string("r") + ratioCharacter(ratio);
}

std::string TeamMessageEncoder::freeItem(const std::string &text) {
  // The length is written as one digit, so at most 9 characters are allowed, and "ab" becomes
  // "2ab". Invalid text gives an empty item.
  if (text.empty() || text.size() > 9 || !inAlphabet(text)) {
    return std::string();
  }
  return std::to_string(text.size()) + text;
}

} // namespace practice
