#include "zanto/formation/ball_follow.h"

#include <cmath>

namespace zanto {

namespace {

/// Each sample weighs this much less than the one after it: the rates keep
/// the last thousand or so samples of each player.
const double KEEP = 0.999;
/// The usual rates count as much as this spread of the ball (weight times
/// squared metres) would.
const double USUAL_WEIGHT = 2.0e5;

double fit(double usual, double covariance, double variance) {
  const double rate = (usual * USUAL_WEIGHT + covariance) / (USUAL_WEIGHT + variance);
  return std::isfinite(rate) ? rate : usual;
}

} // namespace

void BallFollow::add(int unum, const Vec2D &ball, const Vec2D &position) {
  if (!isUnum(unum)) {
    return;
  }
  Sums &sums = sums_[unum - 1];
  sums.weight = sums.weight * KEEP + 1.0;
  sums.ball = sums.ball * KEEP + ball;
  sums.position = sums.position * KEEP + position;
  sums.ball_squared = sums.ball_squared * KEEP + Vec2D(ball.x * ball.x, ball.y * ball.y);
  sums.product = sums.product * KEEP + Vec2D(ball.x * position.x, ball.y * position.y);
}

void BallFollow::refit() {
  Vec2D covariance;
  Vec2D variance;
  for (const Sums &sums : sums_) {
    if (sums.weight < 1.0) {
      continue;
    }
    covariance.x += sums.product.x - sums.ball.x * sums.position.x / sums.weight;
    covariance.y += sums.product.y - sums.ball.y * sums.position.y / sums.weight;
    variance.x += sums.ball_squared.x - sums.ball.x * sums.ball.x / sums.weight;
    variance.y += sums.ball_squared.y - sums.ball.y * sums.ball.y / sums.weight;
  }
  rate_ = Vec2D(fit(USUAL_X, covariance.x, variance.x), fit(USUAL_Y, covariance.y, variance.y));
}

} // namespace zanto
