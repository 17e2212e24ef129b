#ifndef ZANTO_FORMATION_HOME_TRACKER_H
#define ZANTO_FORMATION_HOME_TRACKER_H

#include "zanto/geometry/vec2d.h"

#include <vector>

namespace zanto {

/// Where one field player's home lies, from samples of it: the player's
/// position less how far it follows the ball, in its team's own frame.
///
/// The home is where the samples gather most: a grid of two-metre cells
/// weighs the samples, the recent ones more (a sample's weight halves over
/// the player's next hundred or so samples), and the home is the weighted mean of the
/// samples in the heaviest block of three by three cells. A player off its post (a chaser running
/// back, a crowd at the ball) spreads its samples along its way and barely
/// moves the home; a player whose post changed gathers its samples at the
/// new one, which outweighs the old one within a few hundred cycles.
class HomeTracker {
public:
  HomeTracker();

  /// Takes the home sample of `cycle` of play at `weight_share` (0 to 1) of
  /// the full weight; false for a sample that is not a finite position.
  bool observe(long cycle, const Vec2D &sample, double weight_share = 1.0);
  /// Starts over, as a player never seen.
  void reset();
  /// The samples taken so far count next to nothing against the next ones:
  /// the team changed its plan.
  void forget();

  /// The home; meaningful once a sample came.
  const Vec2D &home() const { return home_; }
  long samples() const { return samples_; }
  /// The share of the samples' weight near the home: low for a player who
  /// holds no post.
  double holding() const;

private:
  struct Cell {
    double weight = 0.0;
    double x = 0.0; ///< weighted sums of the samples
    double y = 0.0;
  };

  int cellOf(const Vec2D &sample) const;
  /// Scales every weight by `scale`.
  void rescale(double scale);
  /// The sum of the cells around `centre`, itself included.
  Cell around(int centre) const;

  Vec2D home_;
  std::vector<Cell> cells_;
  /// The weight of the block of cells around each cell.
  std::vector<double> blocks_;
  double total_ = 0.0;
  int heaviest_ = -1;
  long samples_ = 0;
  /// The weights grow instead of the old ones shrinking: a sample weighs
  /// exp(age - base_), its age counting the samples and cycles since the
  /// first one.
  double base_ = 0.0;
  long first_cycle_ = -1;
  long since_forgetting_ = 1000000;
};

} // namespace zanto

#endif
