#include "zanto/formation/home_tracker.h"

#include <algorithm>
#include <cmath>

namespace zanto {

namespace {

/// The grid covers every home a sample can give (a position on the pitch
/// less at most half the ball's), in cells of this size.
const double CELL = 2.0;
const double HALF_LENGTH = 64.0;
const double HALF_WIDTH = 44.0;
const int COLUMNS = static_cast<int>(2.0 * HALF_LENGTH / CELL);
const int ROWS = static_cast<int>(2.0 * HALF_WIDTH / CELL);
/// A sample's weight falls by e over this many later samples of the player,
/// and by e over this many cycles of play: mostly by samples, so that a
/// player who often chases the ball keeps a memory of its post nearly as
/// long as the others', but also by time, so that it takes a new post soon
/// enough.
const double MEMORY_SAMPLES = 250.0;
const double MEMORY_CYCLES = 500.0;
/// How far forgetting moves the age: e to this is how much more the next
/// sample weighs.
const double FORGETTING = 9.2;
/// After forgetting, the home stays where it was for this many samples: a
/// player who mostly chases the ball has too few of them at first.
const long SAMPLES_AFTER_FORGETTING = 20;
/// Before the weights grow beyond this, all of them are scaled back.
const double LARGEST_WEIGHT = 1e200;

} // namespace

HomeTracker::HomeTracker()
    : cells_(static_cast<std::size_t>(COLUMNS * ROWS)),
      blocks_(static_cast<std::size_t>(COLUMNS * ROWS), 0.0) {}

void HomeTracker::reset() {
  std::fill(cells_.begin(), cells_.end(), Cell());
  std::fill(blocks_.begin(), blocks_.end(), 0.0);
  home_ = Vec2D();
  total_ = 0.0;
  heaviest_ = -1;
  samples_ = 0;
  base_ = 0.0;
  first_cycle_ = -1;
  since_forgetting_ = SAMPLES_AFTER_FORGETTING;
}

int HomeTracker::cellOf(const Vec2D &sample) const {
  const int column =
      std::clamp(static_cast<int>(std::floor((sample.x + HALF_LENGTH) / CELL)), 0, COLUMNS - 1);
  const int row =
      std::clamp(static_cast<int>(std::floor((sample.y + HALF_WIDTH) / CELL)), 0, ROWS - 1);
  return row * COLUMNS + column;
}

bool HomeTracker::observe(long cycle, const Vec2D &sample, double weight_share) {
  if (!sample.isValid() || !std::isfinite(sample.x) || !std::isfinite(sample.y) ||
      std::fabs(sample.x) > 1e6 || std::fabs(sample.y) > 1e6) {
    return false;
  }
  if (first_cycle_ < 0 || cycle < first_cycle_) {
    first_cycle_ = cycle;
  }
  const double age = static_cast<double>(samples_) / MEMORY_SAMPLES +
                     static_cast<double>(cycle - first_cycle_) / MEMORY_CYCLES;
  double weight = std::exp(age - base_);
  if (weight > LARGEST_WEIGHT) {
    rescale(1.0 / weight);
    base_ = age;
    weight = 1.0;
  }
  const double scale = std::isfinite(weight_share) ? std::clamp(weight_share, 0.0, 1.0) : 1.0;
  weight *= scale;
  const int index = cellOf(sample);
  Cell &cell = cells_[static_cast<std::size_t>(index)];
  cell.weight += weight;
  cell.x += weight * sample.x;
  cell.y += weight * sample.y;
  total_ += weight;
  // The blocks around the cell's neighbours hold it; the weights only grow,
  // so only they can become the heaviest.
  const int column = index % COLUMNS;
  const int row = index / COLUMNS;
  for (int r = std::max(0, row - 1); r <= std::min(ROWS - 1, row + 1); ++r) {
    for (int c = std::max(0, column - 1); c <= std::min(COLUMNS - 1, column + 1); ++c) {
      const int block = r * COLUMNS + c;
      double &block_weight = blocks_[static_cast<std::size_t>(block)];
      block_weight += weight;
      if (heaviest_ < 0 || block_weight > blocks_[static_cast<std::size_t>(heaviest_)]) {
        heaviest_ = block;
      }
    }
  }
  ++samples_;
  ++since_forgetting_;
  const Cell sum = around(heaviest_);
  if (sum.weight > 0.0 && since_forgetting_ >= SAMPLES_AFTER_FORGETTING) {
    home_ = Vec2D(sum.x / sum.weight, sum.y / sum.weight);
  }
  return true;
}

// The next sample weighs ten thousand times what it would have.
void HomeTracker::forget() {
  base_ -= FORGETTING;
  since_forgetting_ = 0;
}

void HomeTracker::rescale(double scale) {
  for (Cell &cell : cells_) {
    cell.weight *= scale;
    cell.x *= scale;
    cell.y *= scale;
  }
  for (double &block : blocks_) {
    block *= scale;
  }
  total_ *= scale;
}

HomeTracker::Cell HomeTracker::around(int centre) const {
  Cell sum;
  if (centre < 0) {
    return sum;
  }
  const int column = centre % COLUMNS;
  const int row = centre / COLUMNS;
  for (int r = std::max(0, row - 1); r <= std::min(ROWS - 1, row + 1); ++r) {
    for (int c = std::max(0, column - 1); c <= std::min(COLUMNS - 1, column + 1); ++c) {
      const Cell &cell = cells_[static_cast<std::size_t>(r * COLUMNS + c)];
      sum.weight += cell.weight;
      sum.x += cell.x;
      sum.y += cell.y;
    }
  }
  return sum;
}

double HomeTracker::holding() const {
  return total_ > 0.0 ? around(heaviest_).weight / total_ : 0.0;
}

} // namespace zanto
