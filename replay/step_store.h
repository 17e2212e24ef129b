#ifndef REPLAY_STEP_STORE_H
#define REPLAY_STEP_STORE_H

#include "replay/step.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace replay {

/// The numbers of a step held for the match as a whole.
enum class StepColumn { Cycle, Mode, ScoreLeft, ScoreRight, BallX, BallY, Count };
/// The numbers of one player in a step.
enum class PlayerColumn { OnField, X, Y, Body, Type, Stamina, Effort, Recovery, Capacity, Count };

/// Every step of a match, held compactly: each number is quantised to an
/// integer at a fixed precision per column (centimetres, degrees, ...) and
/// kept in one column per quantity and player, which is also the form the
/// page stores (as differences from step to step). A 6000-cycle match takes
/// about 5 MB here instead of one object per player per step.
class StepStore {
public:
  void append(const Step &step);
  std::size_t size() const { return cycles().size(); }
  bool empty() const { return size() == 0; }
  /// The step as it was appended, up to the columns' precision.
  Step at(std::size_t index) const;

  long cycle(std::size_t index) const { return cycles()[index]; }
  /// The first step at or after the cycle (size() when there is none): where
  /// what happened at that cycle is shown.
  std::size_t firstAt(long cycle) const;
  /// 0 for the first step at its cycle, 1 for the next one at the same cycle
  /// (a stopped clock), and so on.
  int stoppedIndex(std::size_t index) const;
  /// What the store takes in memory, near enough to bound it.
  std::size_t heldBytes() const;
  /// Play modes by the index the Mode column holds, in order of appearance.
  const std::vector<std::string> &playModes() const { return modes_; }

  const std::vector<std::int32_t> &column(StepColumn column) const;
  const std::vector<std::int32_t> &column(int player, PlayerColumn column) const;
  /// Quantised values per unit: the value is the integer divided by this.
  static double scale(StepColumn column);
  static double scale(PlayerColumn column);

  /// The integer a value is held as; out-of-range values are clamped.
  static std::int32_t quantise(double value, double scale);

private:
  const std::vector<std::int32_t> &cycles() const { return columns_[0]; }
  std::int32_t modeIndex(const std::string &mode);
  std::vector<std::int32_t> &mutableColumn(StepColumn column);
  std::vector<std::int32_t> &mutableColumn(int player, PlayerColumn column);

  static constexpr int STEP_COLUMNS = static_cast<int>(StepColumn::Count);
  static constexpr int PLAYER_COLUMNS = static_cast<int>(PlayerColumn::Count);
  std::vector<std::vector<std::int32_t>> columns_ =
      std::vector<std::vector<std::int32_t>>(STEP_COLUMNS + PLAYER_COUNT * PLAYER_COLUMNS);
  std::vector<std::string> modes_;
  // A hostile log may name a new mode before every step.
  std::unordered_map<std::string, std::int32_t> mode_index_;
};

} // namespace replay

#endif
