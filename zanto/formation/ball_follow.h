#ifndef ZANTO_FORMATION_BALL_FOLLOW_H
#define ZANTO_FORMATION_BALL_FOLLOW_H

#include "zanto/game/uniform_number.h"
#include "zanto/geometry/vec2d.h"

#include <array>

namespace zanto {

/// How far a team's field players follow the ball from their homes: the
/// shift along each axis per metre the ball moves, one pair for the whole
/// team, fitted to each player's positions against the ball's around the
/// player's own mean (so that the homes' spread does not enter it). Until
/// the ball has moved about enough, a usual rate of following (half the
/// ball's depth, a fifth of its width) outweighs the few samples.
class BallFollow {
public:
  static constexpr double USUAL_X = 0.5;
  static constexpr double USUAL_Y = 0.2;

  /// A sample of player `unum` holding its post, in the team's own frame.
  void add(int unum, const Vec2D &ball, const Vec2D &position);
  /// Fits the rates to the samples taken so far.
  void refit();
  void reset() { *this = BallFollow(); }

  /// The shift per metre of the ball along x and along y.
  const Vec2D &rate() const { return rate_; }
  /// How far the player stands from its home with the ball at `ball`.
  Vec2D shift(const Vec2D &ball) const { return Vec2D(rate_.x * ball.x, rate_.y * ball.y); }

private:
  /// One player's weighted sums: weight, ball, position, ball squared and
  /// ball times position, per axis.
  struct Sums {
    double weight = 0.0;
    Vec2D ball;
    Vec2D position;
    Vec2D ball_squared;
    Vec2D product;
  };

  std::array<Sums, PLAYERS_PER_TEAM> sums_{};
  Vec2D rate_{USUAL_X, USUAL_Y};
};

} // namespace zanto

#endif
