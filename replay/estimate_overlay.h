#ifndef REPLAY_ESTIMATE_OVERLAY_H
#define REPLAY_ESTIMATE_OVERLAY_H

#include "replay/stamina_estimate.h"
#include "replay/step.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace replay {

class StepStore;

enum class EstimateColumn { Known, Stamina, Effort, Recovery, Capacity, Count };

/// A coach's stamina estimates laid beside the steps they belong to (the
/// step of their cycle and stopped count), in columns like the steps' own,
/// and how well they agree with the truth the steps carry.
class EstimateOverlay {
public:
  /// The share counts a player-step as good when its stamina is within
  /// this part of stamina_max.
  static constexpr double TOLERANCE = 0.1;

  /// Rows for a cycle the steps lack, or for a stopped count beyond the
  /// steps of that cycle, are counted and left out.
  static EstimateOverlay match(const StepStore &steps, const std::vector<StaminaEstimate> &rows,
                               bool steps_have_stamina, double stamina_max);

  /// What match() takes for a match of that many steps, near enough to
  /// bound it: the columns and a lookup of the steps by their time.
  static std::size_t heldBytes(std::size_t steps);

  bool empty() const { return rows_matched_ == 0 && rows_unmatched_ == 0; }
  std::size_t rowsMatched() const { return rows_matched_; }
  std::size_t rowsUnmatched() const { return rows_unmatched_; }
  /// Player-steps with both an estimate and the truth, and those of them
  /// within the tolerance.
  std::size_t compared() const { return compared_; }
  std::size_t withinTolerance() const { return within_; }
  /// withinTolerance / compared, 0 when nothing was compared.
  double share() const;
  /// One line on how well the estimates agree: "stamina within 10% of
  /// stamina_max (800) in 87.5% of 440 player-steps".
  std::string summary() const;

  /// Quantised like the steps' columns; a step without an estimate has
  /// Known 0 and repeats the value before.
  const std::vector<std::int32_t> &column(int player, EstimateColumn column) const;

private:
  std::vector<std::int32_t> &mutableColumn(int player, EstimateColumn column);
  void place(const StaminaEstimate &row, std::size_t step);
  void carryForward();

  static constexpr int COLUMNS = static_cast<int>(EstimateColumn::Count);
  std::vector<std::vector<std::int32_t>> columns_ =
      std::vector<std::vector<std::int32_t>>(PLAYER_COUNT * COLUMNS);
  std::size_t rows_matched_ = 0;
  std::size_t rows_unmatched_ = 0;
  std::size_t compared_ = 0;
  std::size_t within_ = 0;
  double tolerance_stamina_ = 0.0;
};

} // namespace replay

#endif
