#ifndef PRACTICE_SIMULATION_TEAM_MESSAGE_ENCODER_H
#define PRACTICE_SIMULATION_TEAM_MESSAGE_ENCODER_H

#include "practice/simulation/vec2.h"

#include <cstdint>
#include <string>

namespace practice {

/// Writes the items players put into their say messages: a header character
/// followed by numbers in base 74 over the team-message alphabet, in the
/// wire format coaches and players of this family decode.
class TeamMessageEncoder {
public:
  explicit TeamMessageEncoder(double ball_speed_max) : ball_speed_max_(ball_speed_max) {}

  /// The 74 characters a say message may contain, in value order.
  static const std::string &alphabet();
  static bool inAlphabet(const std::string &text);

  /// Appends value as length base-74 digits, most significant first; false
  /// (nothing appended) when it does not fit or is negative.
  static bool encodeNumber(std::int64_t value, int length, std::string &out);
  /// A position in 19 bits: x in 1023 steps over 105 m, y in 511 over 68 m.
  static std::int64_t positionBits(const Vec2 &pos);
  /// Ball position and velocity in 31 bits (velocity in 63 steps per axis).
  std::int64_t ballBits(const Vec2 &pos, const Vec2 &vel) const;

  /// 'b' and five characters.
  std::string ballItem(const Vec2 &pos, const Vec2 &vel) const;
  /// 'p', receiver and receive point in four characters, then the ball in five.
  std::string passItem(int receiver, const Vec2 &point, const Vec2 &ball_pos,
                       const Vec2 &ball_vel) const;
  /// 'i', the interceptor (1-11 teammates, 12-22 opponents) and the cycles.
  static std::string interceptItem(int number, int cycles);
  /// 's' and the stamina as a ratio of the maximum.
  static std::string staminaItem(double ratio);
  /// 'r' and the recovery's place between recover_min (0) and recover_init (1).
  static std::string recoveryItem(double ratio);
  /// The length digit (1-9) and the text; empty when the text does not fit.
  static std::string freeItem(const std::string &text);

private:
  double ball_speed_max_;
};

} // namespace practice

#endif
