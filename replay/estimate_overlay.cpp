/*
 * Lays a coach's stamina estimates onto the match's steps. match finds each row's step through a
 * map keyed by cycle and stopped count. place writes the row's quantised values and sets Known.
 * carryForward then fills the steps between estimates. While matching, estimated stamina is
 * compared with the steps' own stamina for players on the field, and the count within TOLERANCE of
 * stamina_max feeds share and summary. Columns form one flat vector indexed by player * COLUMNS +
 * column.
 */
#include "replay/estimate_overlay.h"

#include "replay/step_store.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace replay {

namespace {

// Each estimate column borrows the scale of the step column it mirrors, so estimate and truth
// quantise alike. place calls this only with the four value columns.
PlayerColumn truthOf(EstimateColumn column) {
  switch (column) {
  case EstimateColumn::Stamina:
    return PlayerColumn::Stamina;
  case EstimateColumn::Effort:
    return PlayerColumn::Effort;
  case EstimateColumn::Recovery:
    return PlayerColumn::Recovery;
  default:
    return PlayerColumn::Capacity;
  }
}

// Each step by its cycle and stopped count, as the coach's rows name it.
std::map<std::pair<long, int>, std::size_t> stepsByTime(const StepStore &steps) {
  std::map<std::pair<long, int>, std::size_t> step_of;
  int stopped = 0;
  for (std::size_t s = 0; s < steps.size(); ++s) {
    // The stopped count restarts on every new cycle: steps at cycles 5, 5, 5, 6 get the keys
    // (5,0), (5,1), (5,2) and (6,0).
    stopped = s > 0 && steps.cycle(s) == steps.cycle(s - 1) ? stopped + 1 : 0;
    step_of.emplace(std::make_pair(steps.cycle(s), stopped), s);
  }
  return step_of;
}

} // namespace

std::size_t EstimateOverlay::heldBytes(std::size_t steps) {
  // A map node holds its key, its value, three links and a colour.
  constexpr std::size_t NODE = sizeof(std::pair<const std::pair<long, int>, std::size_t>) + 32;
  // Per step, this counts every player's COLUMNS int32 values plus one map node.
  return steps * (PLAYER_COUNT * COLUMNS * sizeof(std::int32_t) + NODE);
}

EstimateOverlay EstimateOverlay::match(const StepStore &steps,
                                       const std::vector<StaminaEstimate> &rows,
                                       bool steps_have_stamina, double stamina_max) {
  EstimateOverlay overlay;
  // Converts the tolerance to stamina units once: 0.1 of a stamina_max of 8000 is 800.
  overlay.tolerance_stamina_ = TOLERANCE * stamina_max;
  for (std::vector<std::int32_t> &column : overlay.columns_) {
    // Every column is sized to the step count and zeroed, so a step without an estimate starts
    // with Known 0.
    column.assign(steps.size(), 0);
  }
  const std::map<std::pair<long, int>, std::size_t> step_of = stepsByTime(steps);
  for (const StaminaEstimate &row : rows) {
    const auto found = step_of.find({row.cycle, row.stopped});
    if (found == step_of.end()) {
      ++overlay.rows_unmatched_;
      continue;
    }
    ++overlay.rows_matched_;
    overlay.place(row, found->second);
    // Right-side players are indexed after the left team: right unum 3 is player TEAM_SIZE + 2.
    const int player = (row.side == 'r' ? TEAM_SIZE : 0) + row.unum - 1;
    // Truth is compared only when the log carries stamina and the player is on the field at that
    // step. The stored value is divided by its scale to get back to stamina units.
    if (steps_have_stamina && steps.column(player, PlayerColumn::OnField)[found->second] != 0) {
      const double truth = steps.column(player, PlayerColumn::Stamina)[found->second] /
                           StepStore::scale(PlayerColumn::Stamina);
      ++overlay.compared_;
      overlay.within_ += std::fabs(row.stamina - truth) <= overlay.tolerance_stamina_ ? 1 : 0;
    }
  }
  // This runs after every row is placed, so each gap repeats the nearest estimate before it
  // whatever order the rows came in.
  overlay.carryForward();
  return overlay;
}

// A step without an estimate repeats the one before, so that the page's
// differences stay small; Known says it is not one.
void EstimateOverlay::carryForward() {
  for (int p = 0; p < PLAYER_COUNT; ++p) {
    const std::vector<std::int32_t> &known = column(p, EstimateColumn::Known);
    // c starts at 1 so Known itself is never filled. s starts at 1, so step 0 keeps its zeros when
    // it has no estimate. Each step reads the step before it after that step has been filled, so a
    // value runs across a gap of any length.
    for (int c = 1; c < COLUMNS; ++c) {
      std::vector<std::int32_t> &values = mutableColumn(p, static_cast<EstimateColumn>(c));
      for (std::size_t s = 1; s < values.size(); ++s) {
        values[s] = known[s] != 0 ? values[s] : values[s - 1];
      }
    }
  }
}

void EstimateOverlay::place(const StaminaEstimate &row, std::size_t step) {
  const int player = (row.side == 'r' ? TEAM_SIZE : 0) + row.unum - 1;
  const auto put = [this, player, step](EstimateColumn column, double value) {
    mutableColumn(player, column)[step] =
        StepStore::quantise(value, StepStore::scale(truthOf(column)));
  };
  mutableColumn(player, EstimateColumn::Known)[step] = 1;
  put(EstimateColumn::Stamina, row.stamina);
  put(EstimateColumn::Effort, row.effort);
  put(EstimateColumn::Recovery, row.recovery);
  put(EstimateColumn::Capacity, row.capacity);
}

double EstimateOverlay::share() const {
  // With nothing compared the share is 0 rather than a division by zero.
  return compared_ == 0 ? 0.0 : static_cast<double>(within_) / static_cast<double>(compared_);
}

std::string EstimateOverlay::summary() const {
  if (compared_ == 0) {
    return "no estimate could be compared with the log's stamina";
  }
  char text[160];
  std::snprintf(text, sizeof(text),
                "stamina within %.0f%% of stamina_max (%.0f) in %.1f%% of %zu player-steps",
                100.0 * TOLERANCE, tolerance_stamina_, 100.0 * share(), compared_);
  return text;
}

const std::vector<std::int32_t> &EstimateOverlay::column(int player, EstimateColumn c) const {
  return columns_[static_cast<std::size_t>(player * COLUMNS + static_cast<int>(c))];
}

std::vector<std::int32_t> &EstimateOverlay::mutableColumn(int player, EstimateColumn c) {
  return columns_[static_cast<std::size_t>(player * COLUMNS + static_cast<int>(c))];
}

} // namespace replay
